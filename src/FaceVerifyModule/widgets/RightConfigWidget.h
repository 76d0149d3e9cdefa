#pragma once

#include "FaceReplyBuffers.h"
#include "FaceServerDevice.h"
#include "FaceServer_Groups.h"
#include "VerifyServerInfo.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class BusyWidget;
class CheckBoxItemWidget;
class FaceNoticeView;
class DeviceTree;
class FaceCompareDataManager;
class LinkedLibraryButton;
class QLabel;
class QPushButton;
class QTableWidget;
class SourceInTypeButton;
class ZHeaderView;

// The bindings of one face server: camera channels from the device tree
// (picture bindings, made here) and the channels the server reports itself
// (video bindings), each with its source type and the libraries it is
// compared against; plus the server's analysis counters.
//
// Requests carry this page as requester; only answers to them change rows,
// and only buffers of its own requests are freed here. While answers are
// awaited the table is disabled, at most AnswerWaitMs. The analysis counters
// are read again whenever the server starts, stops or drops a channel, whoever
// asked it to.
//
// The rows live in a plain list; a row's cell widgets are made only once the
// row comes into view (or is asked for), so a server with hundreds of
// bindings costs a few widgets, not three per row.
class RightConfigWidget : public QWidget
{
    Q_OBJECT

public:
    enum Column { IndexColumn, NameColumn, MethodColumn, LibraryColumn, ColumnCount };
    enum {
        ChannelEntries = 64,        // entries of the server's channel list
        LibraryEntries = 64,        // entries of one library search
        AnswerWaitMs = 30000
    };

    explicit RightConfigWidget(QWidget *parent = nullptr, FaceCompareDataManager *manager = nullptr);
    ~RightConfigWidget() override;

    void setVerifyServer(const VerifyServerInfo &server);
    void clearConfig();
    void addChannelRow(const VerifyChannelInfo &binding);
    void addServerChannelRow(const FaceServerDevice &record, int sourceType);
    void removeChannelRow(int row);
    void setAnalyzeInfo(int first, int second, int third);

    const VerifyServerInfo &currentServer() const { return m_server; }
    int rowCount() const;
    // A row's cell widgets, made now when the row has not been shown yet.
    CheckBoxItemWidget *rowItem(int row);
    SourceInTypeButton *rowSource(int row);
    LinkedLibraryButton *rowLibraries(int row);
    // Rows whose cell widgets exist.
    int shownRowCount() const;
    QTableWidget *table() const { return m_table; }
    ZHeaderView *header() const { return m_header; }
    DeviceTree *tree() const { return m_tree; }
    QLabel *analysisLabel() const { return m_analysis; }
    BusyWidget *busy() const { return m_busy; }
    bool isWaiting() const { return m_waiting; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *delButton() const { return m_del; }

public slots:
    void onSlotSelectAllItemFunc(Qt::CheckState state, int section);
    void onSlotNotifyHeaderCheckStateFunc();
    void onSlotAddConfigFunc();
    void onSlotDelConfigFunc();
    void onAnswer(const FaceNoticeView &answer);
    void onSlotDeleteDeviceFunc(int deviceId, int mode);
    // No answer came in time: the table is usable again and the operator told.
    void onSlotWaitTimedOut();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        VerifyChannelInfo binding;  // its srctype is the row's source
        FaceServerDevice record;
        bool checked = false;
        QPointer<CheckBoxItemWidget> item;
        QPointer<SourceInTypeButton> source;
        QPointer<LinkedLibraryButton> libraries;
    };

    void insertRow(int position, const VerifyChannelInfo &binding, const FaceServerDevice &record);
    void takeRow(int row);
    void renumberFrom(int row);
    // Makes the cell widgets of a row that has none.
    void makeRowWidgets(int row);
    // The rows in the viewport get their widgets on the next turn of the loop.
    void scheduleShownRows();
    void makeShownRows();
    // The row's widgets follow its binding after a change made here.
    void showBinding(int row);
    void setRowChecked(int row, bool checked);
    int rowOf(const QWidget *cell, int column) const;
    int findRow(const QString &device, int channel) const;
    void configSource(int row, int source);
    void configLibrary(int row, const FaceServer_Groups &library, bool add);
    void configLibraries(int row, const QList<FaceServer_Groups> &libraries);
    // The text the server knows a binding by: its code for video, the device
    // address for a picture.
    static QString bindingKey(const FaceServerDevice &record, int source);
    void startWait();
    void endWaitIfAnswered();
    // One reading of the counters after the answers handled in this turn.
    void scheduleCounters();
    void askCounters();
    void onServerChannels(const FaceNoticeView &answer);
    void onChannelLibraries(const FaceNoticeView &answer);
    void onBindAnswer(const FaceNoticeView &answer);
    intptr_t requesterTag() const { return reinterpret_cast<intptr_t>(this); }

    FaceCompareDataManager *m_manager;
    DeviceTree *m_tree = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_del = nullptr;
    QLabel *m_analysis = nullptr;
    QLabel *m_hint = nullptr;
    QTableWidget *m_table = nullptr;
    ZHeaderView *m_header = nullptr;
    BusyWidget *m_busy = nullptr;
    bool m_waiting = false;
    VerifyServerInfo m_server;
    bool m_loggedIn = false;  // m_server.handle is the back end's id of the server
    bool m_countersDue = false;
    int m_analyse[3] = {0, 0, 0};
    FaceReplyBuffers m_buffers;
    QVector<Row> m_rows;  // one per table row, in its order
    bool m_shownRowsDue = false;
};
