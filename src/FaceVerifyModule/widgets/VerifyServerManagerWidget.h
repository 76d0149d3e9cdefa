#pragma once

#include "VerifyServerInfo.h"

#include <QWidget>

class CheckBox;
class FaceCompareDataManager;
class NewVerifyServerWidget;
class QPushButton;
class QTableWidget;
class ZHeaderView;

// The list of face servers on the resource window's device tab: every
// stored server with its online state; adds, modifies and deletes servers.
// Each row's check box and buttons act on that row's own server.
class VerifyServerManagerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Column { CheckColumn, NameColumn, IpColumn, StatusColumn, MarkColumn, OperatorColumn, ColumnCount };

    explicit VerifyServerManagerWidget(QWidget *parent = nullptr, FaceCompareDataManager *manager = nullptr);
    ~VerifyServerManagerWidget() override;

    void addServerRow(const VerifyServerInfo &server);
    // Deletes the row's server everywhere; false (reported, row kept) when
    // the store refuses.
    bool removeServerRow(int row);
    VerifyServerInfo serverOfRow(int row) const;
    CheckBox *rowCheckBox(int row) const;

    QTableWidget *table() const { return m_table; }
    ZHeaderView *header() const { return m_header; }
    NewVerifyServerWidget *dialog() const { return m_dialog; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void signalSavedVerifyServer();

public slots:
    void refreshServerTable();
    void onSlotDeleteVerifyServer();
    void onSlotAddVerifyServer();
    void onSlotOperatorDeleteButtonFunc(int row);
    void onSlotOperatorModifyButtonFunc(int row);
    void onSlotSelectedRow(int row);
    void onSlotServerOnlineStatus(const QString &ip, int port, bool online);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void checkAllRows(Qt::CheckState state, int section);
    void updateHeaderCheck();
    void renumberRows();

    FaceCompareDataManager *m_manager;
    QPushButton *m_delete = nullptr;
    QPushButton *m_add = nullptr;
    QTableWidget *m_table = nullptr;
    ZHeaderView *m_header = nullptr;
    NewVerifyServerWidget *m_dialog = nullptr;
};
