#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTableWidget>

class SlaveManage;
class SlaveSet;
class ShownRowWidgets;

// The sub-station table: check box and number, name, address, login state,
// remark, and each row's modify and delete buttons. Every rebuild shows the
// current states; building it starts the manager's login timer. Only the rows
// in view carry their check box and buttons; the marks live in the table.
class SlaveTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { CheckColumn, NameColumn, IpColumn, StateColumn, RemarkColumn, OperateColumn, ColumnCount };

    SlaveTable(SlaveManage *manager, QWidget *parent = nullptr);

    void refresh();
    void onSlaveInfo(int deviceid, int info);
    void onDeleteSlave(int id);
    void onModifySlave(int id);
    // The ids of the rows whose check box is marked.
    QList<int> checkedIds() const;
    int rowOf(int id) const;
    // The rows in view, which carry their cell widgets; they get them a few
    // rows a turn after a rebuild, a scroll or a resize, until ready.
    int firstShownRow() const;
    int lastShownRow() const;
    bool shownRowsReady() const;

    // Prepares the edit state (a new sub-station, or the one of id) and
    // opens the wizard; the table is rebuilt when it stores.
    void startWizard(int mode, int id = 0);
    // The wizard while it is open, else null.
    SlaveSet *wizard() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeRowWidgets(int row);
    int idOfRow(int row) const;

    SlaveManage *m_manager;
    QPointer<SlaveSet> m_wizard;
    ShownRowWidgets *m_shown;
    QSet<int> m_checked;   // ids whose check box is marked
};
