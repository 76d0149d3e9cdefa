#pragma once

#include <QWidget>

class FaceCompareDataManager;
class RightConfigWidget;
class TabMenuWidget;

// The "Compare Manage" tab of the resource window: the stored face servers
// on the left, the chosen server's channel bindings on the right.
class CompareManageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CompareManageWidget(QWidget *parent = nullptr, FaceCompareDataManager *manager = nullptr);

    TabMenuWidget *serverMenu() const { return m_menu; }
    RightConfigWidget *config() const { return m_config; }

public slots:
    void onSlotRefreshServerList();
    void onSlotSelChangedVerifyServer(int index);

private:
    TabMenuWidget *m_menu = nullptr;
    RightConfigWidget *m_config = nullptr;
};
