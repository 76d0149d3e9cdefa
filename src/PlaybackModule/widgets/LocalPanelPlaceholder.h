// Stands in for the "Local record" tab and the local list until they are
// built: no file is ever selected, so local playback says so.
#pragma once

#include "ILocalRecordPanel.h"

#include <QLabel>

class LocalPanelPlaceholder : public QObject, public ILocalRecordPanel
{
    Q_OBJECT
public:
    explicit LocalPanelPlaceholder(QWidget *parent = nullptr);

    QWidget *tabWidget() override { return m_tab; }
    QWidget *listWidget() override { return m_list; }
    int mode() const override { return 0; }
    void search(const QVariant &) override {}
    QString selectedFile() const override { return m_selected; }
    void clearList() override { m_selected.clear(); }
    void clearSearch() override {}
    void hidePopup() override {}
    void resetSearchFields() override {}

    // Until the list exists: the file the page plays next.
    void selectFile(const QString &path) { m_selected = path; }
    void translateLanguage();

private:
    QLabel *m_tab;
    QLabel *m_list;
    QString m_selected;
};
