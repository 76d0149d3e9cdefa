#pragma once

#include "OnlineSearchSession.h"

#include <QTableWidget>

class BusyWidget;
class CheckBox;
class DeviceNoticeView;
class ZHeaderView;

// The discovery table of a device page: runs the search passes and lists
// the devices found; the ticked ones can be added with one account.
class OnlineDeviceTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit OnlineDeviceTable(QWidget *parent = nullptr);

    void setDeviceType(int type);
    int deviceType() const { return m_session.deviceType(); }
    void refresh();
    void addSelected(const QString &user, const QString &password);
    void checkAll(bool on);

    OnlineSearchSession *session() { return &m_session; }
    CheckBox *rowCheckBox(int row) const;
    ZHeaderView *checkHeader() const { return m_header; }
    BusyWidget *busyWidget() const { return m_busy; }

signals:
    void signalRefreshSuccessful();

public slots:
    void onDeviceAnswer(const DeviceNoticeView &found);
    void selectItemListSlot(int row, bool checked);
    void selectAllItemSlot(Qt::CheckState state, int section);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onSearchFinished();
    void placeBusy();

    OnlineSearchSession m_session;
    BusyWidget *m_busy = nullptr;
    ZHeaderView *m_header = nullptr;
};
