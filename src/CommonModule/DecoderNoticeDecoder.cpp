/*
 * Turns the answers about decoders and TV walls into notices for broadcast. addTo() registers a
 * handler for each code, which copies the message's values into the notice fields that
 * DecoderNoticeView reads. Some codes also get a rule that decides whether the message's block is
 * freed. Handler and rule must agree: a block freed at once must not stay in the notice, so both
 * use the same tests, such as emptyWall().
 */
#include "DecoderNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "LogicBlock.h"
#include "NoticeDecoderTable.h"
#include "NoticeRoad.h"

namespace {

typedef NoticeDecoderTable T;

// Windows shown by a decoder split code.
int windowsOfSplitCode(int code)
{
    // Several codes share a window count, so the code can't be recovered from the result: 7 to 10
    // all give 16. An unknown code gives 0.
    switch (code) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 6;
    case 4: case 5: return 8;
    case 6: return 9;
    case 7: case 8: case 9: case 10: return 16;
    case 11: case 12: return 25;
    case 13: return 36;
    default: return 0;
    }
}

enum { SceneOperation = 1, WallWindowCountOffset = 4, SceneWindowCountOffset = 20 };
enum { PollingStart = 5, PollingSet = 6, SceneWindowRecord = 4, SceneSplit = 3 };

// A wall scene or wall window list without windows is freed at once.
bool emptyWall(const LogicMessage &m)
{
    // The order of the tests matters: the count is read only when there is a block. A missing
    // block is therefore not an empty wall, and neither is a count of 0 under another operation
    // than 1.
    return m.value2 == SceneOperation && m.data && AnswerFields::readInt(m.data, WallWindowCountOffset) == 0;
}

bool emptyScene(const LogicMessage &m)
{
    // Same test as emptyWall(), but this block holds its window count at byte 20 instead of byte
    // 4.
    return m.value2 == SceneOperation && m.data && AnswerFields::readInt(m.data, SceneWindowCountOffset) == 0;
}

void decoderAnswer(DEVICENOTICE &n, const LogicMessage &m)
{
    // The common start of every handler here. virtualMatrix() relies on the result set here, where
    // 1 means success, and setScene() on the device id.
    n.result = AnswerFields::plusOne(m.value1);
    n.deviceId = AnswerFields::text(m.text1);
}

// Sub-operation 4 brings a window record (copied for the listeners), 3 a
// split code (told as its window count).
T::Outcome scene(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    n.param3 = m.value2;
    if (m.value2 == SceneWindowRecord && m.data) {
        // data and ownedBlock point to the same copy, so listeners never see the message's own
        // block.
        n.ownedBlock = LogicBlock::CopyBlock(m.data, LogicBlock::DecoderWindowRecordSize);
        n.data = n.ownedBlock;
    } else if (m.value2 == SceneSplit && m.data) {
        n.param4 = windowsOfSplitCode(AnswerFields::readInt(m.data, 0));
    }
    return T::Broadcast;
}

// The request's split block comes back and is freed.
T::Outcome windows(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    // The block is not put into the notice, because the T::always rule frees it whatever the
    // answer says.
    n.param3 = m.value3;
    return T::Broadcast;
}

bool pollingReturnsBlock(const LogicMessage &m, intptr_t)
{
    // Serves both as the release rule and as the test in polling(), so param2 is filled in exactly
    // for the operations whose block is freed. The second parameter is unused and only matches the
    // form of the other rules.
    return m.value2 == PollingStart || m.value2 == PollingSet;
}

T::Outcome polling(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    if (pollingReturnsBlock(m, 0))
        n.param2 = m.value2;
    return T::Broadcast;
}

T::Outcome online(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.subCode = n.code;
    decoderAnswer(n, m);
    n.count = m.value2;
    n.data = m.data;
    return T::Broadcast;
}

T::Outcome modify(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    n.subCode = m.value2;
    n.data = m.data;
    n.text = AnswerFields::text(m.text2);
    return T::Broadcast;
}

// 1006, 1008, 1009, 1011: the caller's reply buffer.
T::Outcome replyBuffer(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.subCode = n.code;
    decoderAnswer(n, m);
    n.data = m.data;
    return T::Broadcast;
}

T::Outcome position(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    n.subCode = m.value3;
    n.text = AnswerFields::text(m.text2);
    return T::Broadcast;
}

// The virtual matrix: a successful one asks the scene of each of its screens;
// the block is freed afterwards and never shown.
T::Outcome virtualMatrix(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    n.subCode = n.code;
    decoderAnswer(n, m);
    // Needs the device id and result from decoderAnswer(), so it comes after it. n.data is left
    // alone, which keeps the block from the listeners.
    if (m.data && n.result == 1)
        road.requestWallScenes(n.deviceId, static_cast<const unsigned char *>(m.data));
    return T::Broadcast;
}

T::Outcome wallWindow(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    n.subCode = m.value2;
    n.text = AnswerFields::text(m.text2);
    n.data = m.data;
    // The two codes carry the window id in different places: value4 for OperateWallWindow, value3
    // for the other. Both end up in param3, so wallWindowId() works for either; only the first
    // also has a window number, in param4.
    if (n.code == LogicCode::OperateWallWindow) {
        n.param3 = m.value4;
        n.param4 = m.value3;
    } else {
        n.param3 = m.value3;
    }
    return T::Broadcast;
}

bool wallSceneReleased(const LogicMessage &m, intptr_t)
{
    return emptyWall(m);
}

T::Outcome wallScene(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    decoderAnswer(n, m);
    n.subCode = m.value2;
    n.text = AnswerFields::text(m.text2);
    // Mirrors wallSceneReleased(). With operation 1 and a count of 0 the listeners get null; with
    // operation 1 and a count of 3 they get the block itself.
    n.data = emptyWall(m) ? nullptr : m.data;
    return T::Broadcast;
}

// The scene buffers of the bridge's own requests have no other owner: freed
// after the broadcast.
bool sceneReleased(const LogicMessage &m, intptr_t bridge)
{
    // A scene with windows that the bridge asked for is still shown to listeners, but they must
    // not keep the pointer past the broadcast.
    return emptyScene(m) || m.requester == bridge;
}

T::Outcome setScene(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    decoderAnswer(n, m);
    n.subCode = m.value2;
    n.text = AnswerFields::text(m.text2);
    n.data = emptyScene(m) ? nullptr : m.data;
    n.param3 = m.value3;
    n.param4 = m.value4;
    // Told before the broadcast, and after the device id and screen text are filled in, since both
    // are passed on.
    road.wallSceneAnswered(m.requester, n.deviceId, n.text);
    return T::Broadcast;
}

} // namespace

void DecoderNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::DecodeScene, scene);
    // T::always suits the two handlers that never put the block into the notice. The other rules
    // look at the message, and sceneReleased also at its requester.
    table.add(LogicCode::DecoderWindows, windows, T::always);
    table.add(LogicCode::DecodePolling, polling, pollingReturnsBlock);
    table.add(LogicCode::RefreshDecoderOnline, online);
    table.add(LogicCode::ModifyNVDecoder, modify);
    table.add(LogicCode::GetDecoderNodes, replyBuffer);
    table.add(LogicCode::GetDecoderMonitors, replyBuffer);
    table.add(LogicCode::DecoderReport, replyBuffer);
    table.add(LogicCode::GetDecoderVirtualScreens, replyBuffer);
    table.add(LogicCode::PositionDecoderNode, position);
    table.add(LogicCode::SetVirtualMatrix, virtualMatrix, T::always);
    table.add(LogicCode::OperateWallWindow, wallWindow);
    table.add(LogicCode::PlayOnWallWindow, wallWindow);
    table.add(LogicCode::GetWallScene, wallScene, wallSceneReleased);
    table.add(LogicCode::SetWallScene, setScene, sceneReleased);
}
