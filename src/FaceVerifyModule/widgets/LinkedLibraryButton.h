#pragma once

#include "FaceServer_Groups.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;

// The library cell of a binding row: one check box per library of the
// server; a click reports the clicked library and then every ticked one.
class LinkedLibraryButton : public QWidget
{
    Q_OBJECT

public:
    explicit LinkedLibraryButton(QWidget *parent = nullptr);

    void setLibraries(const QList<FaceServer_Groups> &libraries);
    // Ticks the first box of that library id; an empty id unticks them all.
    void checkLibrary(const QString &id);
    QList<FaceServer_Groups> checkedLibraries() const;
    QCheckBox *boxOf(const QString &id) const;

signals:
    void signalLibraryConfiged(FaceServer_Groups library, bool add);
    void signalLibrariesConfiged(QList<FaceServer_Groups> libraries);

private slots:
    void onSlotClickedButtonFunc();

private:
    QButtonGroup *m_group = nullptr;
    QList<QCheckBox *> m_boxes;
    QList<FaceServer_Groups> m_libraries;
};
