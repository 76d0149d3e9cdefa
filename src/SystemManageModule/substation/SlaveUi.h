#pragma once

#include "DropShadowWidget.h"

class PushButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SlaveManage;
class SlaveTable;
class ZTabTitle;

// The sub-station page: the table of sub-stations with "Add" (the wizard)
// and "Delete" (the checked rows, after one question). Embedded in the main
// window or detached with its own title bar.
class SlaveUi : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit SlaveUi(SlaveManage *manager, QWidget *parent = nullptr);

    bool isDetached() const { return m_detached; }
    void detachFromMainWindow();
    void attachToMainWindow();

    SlaveTable *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void closeWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool defaultSkin);
    void onAddClicked();
    void onDeleteClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTitleBar();

    SlaveManage *m_manager;
    QVBoxLayout *m_layout = nullptr;
    PushButton *m_close = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_return = nullptr;
    bool m_maximised = false;
    bool m_detached = false;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    ZTabTitle *m_tabs = nullptr;
    SlaveTable *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
};
