#pragma once

#include "SkinLibrary.h"

#include <QDir>
#include <QModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The skin chooser: four built-in backgrounds and the operator's own
// pictures, previewed live on the whole program, saved to skin/skinPath, or
// dropped again. Own pictures live in the data folder's "skin" folder.
class SkinChooseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SkinChooseWidget(QWidget *parent = nullptr, const QString &dataFolder = QDir::currentPath());

    enum { BuiltInCount = 4, PathRole = Qt::UserRole };

    QListWidget *skinList() const { return m_list; }
    QLabel *deleteLabel() const { return m_deleteLabel; }
    QPushButton *customButton() const { return m_customButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    QString entryPath(int row) const;
    QString chosenFile() const { return m_chosenFile; }

    // Adds a picture as an own skin and previews it; false (with a message)
    // when it is refused.
    bool addCustomSkin(const QString &path);
    // Deletes the own skin of a row, as the delete label does for the entry
    // under the pointer.
    void deleteEntry(int row);

public slots:
    void onSlotReviewSkin(const QModelIndex &index);
    void onSlotCustomSkin();
    void onSlotSaveSkin();
    void onSlotSelCurentSkinStatus();
    void onSlotCancelHandle();
    void onSlotItemDeleteAction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fillList();
    QListWidgetItem *addEntry(const QString &text, const QString &path, const QSize &iconSize);
    void renumberOwnSkins();
    void applySkin(const QString &path);
    QListWidgetItem *itemUnderPointer() const;
    void followPointer();

    SkinLibrary m_library;
    QPixmap m_shadow;
    QString m_chosenFile;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QLabel *m_title = nullptr;
    QPushButton *m_closeButton = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_customButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_deleteLabel = nullptr;
};
