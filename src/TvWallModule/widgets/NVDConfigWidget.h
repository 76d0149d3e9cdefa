#pragma once

#include "DecoderReplyBuffers.h"
#include "NvdLinkRecords.h"
#include "NvdNodeInfo.h"

#include <QDialog>
#include <QModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QTimer>

#include <memory>

class DecoderNoticeView;
class BusyWidget;
class NVDOperatorWidget;
class QPushButton;
class QTableWidget;

// The nodes of a master decoder: those it manages (kept in the node table of
// the device store) and those a search finds on its network; link, unlink
// and edit. Passwords stay masked and never reach a log.
class NVDConfigWidget : public QDialog
{
    Q_OBJECT
public:
    enum ManagedColumn { MId, MAddress, MPort, MUser, MPass, MStatus, MOperator };
    enum OnlineColumn { OId, OAddress, OType, OStatus, OOperator };
    // The wait before a node changed in place is linked again, when the
    // master's unlink answer does not come first.
    enum { RelinkDelayMs = 2000, StatusDelayMs = 200 };

    explicit NVDConfigWidget(QWidget *parent = nullptr);
    ~NVDConfigWidget() override;

    void setMasterDeviceId(int deviceId);
    int masterDeviceId() const { return m_master; }
    void reloadNodes();

    QTableWidget *onlineTable() const { return m_online; }
    QTableWidget *managedTable() const { return m_managed; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *closeButton() const { return m_close; }
    BusyWidget *busy() const { return m_busy; }
    bool isSearching() const { return m_searching; }
    bool nodesChanged() const { return m_nodesChanged; }
    NVDOperatorWidget *managedOperator(int row) const;
    NVDOperatorWidget *onlineOperator(int row) const;
    int editedRow() const { return m_editedRow; }
    bool relinkPending() const { return m_relinkTimer.isActive(); }

public slots:
    void onSlotRefreshOnlineFunc();
    void onSlotCloseConfigFunc();
    void onSlotRefreshNodeStatusFunc();
    void onSlotBusyTimeOutFunc();
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);
    // Operator cells.
    void clickedModify(NVDOperatorWidget *cell);
    void clickedLink(NVDOperatorWidget *cell);
    void clickedUnlink(NVDOperatorWidget *cell);
    // Closes every open editor and commits the edited row.
    void closeEditors();
    // The relink of a node edited in place goes now.
    void sendPendingRelink();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSlotRowChangedFunc(const QModelIndex &index);

private:
    void addManagedRow(const NvdNodeInfo &node);
    void addOnlineRow(const NvdOnlineNode &entry);
    void fillOnlineTable(const NvdOnlineNode *entries, int count);
    void removeRow(QTableWidget *table, int row);
    void renumber(QTableWidget *table);
    void setStatus(int row, const QString &text);
    int rowOf(QTableWidget *table, const NVDOperatorWidget *cell) const;
    void toggleEditors(int row);
    void commitRowEdit(int row);
    void sendLink(const NvdLinkInfo &info);
    void sendUnlink(const QString &nodeId);
    void endSearch();
    void updateDecoderCount();
    void masterChanged(bool succeeded);
    NvdLinkInfo linkInfo(const QString &address, int port, int webPort, const QString &user,
                         const QString &password) const;
    QString linkPassword() const;
    bool storeHasNode(const QString &address, int port, int master) const;

    int m_master = 0;
    bool m_searching = false;
    bool m_nodesChanged = false;
    int m_editedRow = -1;
    bool m_dragging = false;
    QPoint m_pressAt;
    std::unique_ptr<DecoderNodeBuffer> m_status;
    // Blocks out with the back end, freed by their answers.
    QSet<void *> m_pending;
    QTimer m_statusTimer;
    QTimer m_relinkTimer;
    QString m_relinkNode;
    NvdLinkInfo m_relink;

    QPushButton *m_close;
    QPushButton *m_refresh;
    QTableWidget *m_online;
    QTableWidget *m_managed;
    BusyWidget *m_busy;
    // Its corners and edges frame the dialog, 5 pixels all round.
    QPixmap m_shadow;
};
