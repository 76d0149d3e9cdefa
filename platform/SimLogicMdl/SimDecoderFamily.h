// Decoders of the simulated back end (family 10). A decoder answers with its
// nodes (1006; with the search, links and position display of 1004, 1005 and
// 1007 in SimDecoderNodes), its outputs (1008), keeps the virtual matrix it is sent
// (1010) and returns it (1011). A master keeps the weekly task plan of each
// virtual screen (1016 operation 1): the block is checked (entry types, at
// most 8 scenes, 128 windows and 48 sources, times inside the week) and kept,
// or refused with value1 -1; a block whose only entry has no scene (also the
// zeroed block the client sends after a matrix) clears the plan. A KQ_DCM_5514-family
// decoder keeps its split (1002) and the sources of each window (1003
// operations 5 and 6, stopped by 7) and reports them (1001 operations 3 and
// 4). A DCM2207-family master keeps one scene per virtual screen: written and
// read with 1015 (operations 1 and 2), a window's sources set with 1014,
// cleared with 1016 operation 3; 1016 operations 4 to 6 pause, resume and
// report its polling (value3 0 while polling); 1012 opens free windows on a
// virtual screen's scene (ids from 1024, told in value4), moves and closes
// them; 1013 (the selected window) is not answered. A KQ_DCM_5514-family
// window with several sources shows each for its dwell time in turn, on the
// back end's clock; split code 1 with a window number shows that window
// alone (full screen). Reply buffers are the
// client's: they are filled when the answer falls due and handed back in the
// answer's data, counts never beyond their capacity. A request to an id that
// is not a logged-in decoder answers value1 -1 with its block. What the
// decoders keep may live in a file across runs (keepStateIn).
//
// Hook: register it with registerFamily(10, new SimDecoderFamily).
#pragma once

#include "SimDecoderNodes.h"
#include "SimDecoderState.h"
#include "SimDeviceSpec.h"
#include "SimFamily.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class SimSite;

struct SimDecoderOutput
{
    QByteArray id;     // identifier text ("<key>-01"), at most 47 bytes
    QString name;      // "Output 1"
    int state = 1;     // 1 usable, 2 unusable
};

class SimDecoderFamily : public SimFamily
{
public:
    enum { FamilyNumber = LogicCode::DecoderFamily };
    // Sizes of the reply buffers and the matrix record.
    enum { NodeBufferSize = 21252, OutputBufferSize = 205956, MatrixSize = 544772 };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Keeps the matrices, scenes, task plans, splits and windows in file
    // from now on, starting from what it holds. False, with the reason, when
    // the file cannot be read: it is then left as it is, and what the
    // decoders keep lives in memory only.
    bool keepStateIn(const QString &file, QString *error);

    // The outputs and nodes a decoder reports, from its description.
    static QList<SimDecoderOutput> outputsOf(const SimDeviceSpec &decoder);

    // Control, called with the back end's lock held. Per decoder key and
    // request code: a fixed value1, a latency in place of the device's, or
    // no answer at all (the request's block then stays with the client).
    void setAnswerResult(const QString &key, int code, int value1);
    void setAnswerLatency(const QString &key, int code, int ms);
    void setAnswerLost(const QString &key, int code, bool lost);
    void clearAnswerOverrides();
    // The matrix the decoder keeps (empty before any 1010).
    QByteArray storedMatrix(const QString &key) const { return m_matrices.value(key); }
    // What each window of the decoder shows, in window order: "address:channel"
    // (channel from 1) of its first source when that source's address, port,
    // user and password match an encoder of the site, else why not; a
    // master's windows are listed per virtual screen as "screen/window: ...".
    // A polled window shows the source whose dwell time covers nowMs.
    QStringList windowsShown(const QString &key, const SimSite &site, qint64 nowMs) const;
    // Nodes, network search, links and position display (1004 to 1007).
    SimDecoderNodes &nodes() { return m_nodes; }
    // What the decoder keeps, raw: split code (0 for a decoder never set),
    // window records, scenes by screen id, polling (true until paused).
    int splitOf(const QString &key) const;
    QList<QByteArray> windowRecords(const QString &key) const { return m_states.value(key).windows; }
    QStringList sceneScreens(const QString &key) const;
    QByteArray sceneOf(const QString &key, const QByteArray &screen) const { return m_states.value(key).scenes.value(screen); }
    bool isPolling(const QString &key) const { return m_states.value(key).polling; }
    // A master's weekly task plan of a screen (empty when none), and what the
    // screen shows by it at weekSecond (from Sunday 00:00:00): for each window
    // of the running task "scene/window: " and its first source as
    // windowsShown tells it; nothing between tasks.
    QList<SimWallTask> taskPlanOf(const QString &key, const QByteArray &screen) const
    {
        return m_states.value(key).taskPlans.value(screen);
    }
    QStringList taskPlanShown(const QString &key, const QByteArray &screen, const SimSite &site,
                              qint64 weekSecond) const;

private:
    struct Override
    {
        bool fixedResult = false;
        int result = 0;
        int latencyMs = -1;
        bool lost = false;
    };
    using OverrideKey = QPair<QString, int>;

    using DecoderState = SimDecoderState;
    // False when the decoder refuses the request (a free window it has no
    // room for or does not know); windowId takes an opened window's id.
    bool apply(const QString &key, const LogicMessage &request, qint64 nowMs, int *windowId);
    static bool applyFreeWindow(QByteArray &scene, const LogicMessage &request, int *windowId);
    // The weekly block of 1016 operation 1 with its entry count; false when
    // it breaks the layout's limits.
    static bool readTaskPlan(const void *block, int entries, QList<SimWallTask> *tasks);
    // Whether all decoders' plans, with the screen's plan replaced by this
    // one, stay within what the state file keeps (SimTaskPlanBounds).
    bool planFits(const QString &key, const QByteArray &screen, const QList<SimWallTask> &plan) const;

    // What a request changes of what the decoders keep.
    static bool changesState(const LogicMessage &request);
    void saveState() const;

    QString m_stateFile;  // empty: what the decoders keep lives in memory only
    QHash<QString, QByteArray> m_matrices;
    QHash<QString, DecoderState> m_states;
    // The blocks of 1001 answers stay the back end's: one per decoder and
    // window (-1 the split), kept for the family's life.
    std::map<std::pair<QString, int>, std::unique_ptr<unsigned char[]>> m_replyBlocks;
    QHash<OverrideKey, Override> m_overrides;
    SimDecoderNodes m_nodes;
};
