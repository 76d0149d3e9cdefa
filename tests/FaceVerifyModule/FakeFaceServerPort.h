// A face port that records the requests of the face pages and hands them
// answers built from fields, as the bridge's listener would.
#pragma once

#include "DEVICENOTICE.h"
#include "FaceNoticeView.h"
#include "FaceServerPort.h"
#include "FaceTargetInfo.h"

#include <QStringList>

#include <functional>

// Replaces the face server port in tests: each request override adds one line of text to a shared
// list and sends nothing, so no answer comes by itself. A test drives a page, reads the recorded
// lines and then emits the answer on its own, naming the requester it is meant for. The
// constructor installs the object as the port's instance and the destructor leaves none installed,
// so a test keeps just one alive at a time. Requester tags are not recorded, and buffers passed in
// are not filled.
class FakeFaceServerPort : public FaceServerPort
{
public:
    QStringList calls;  // "name:argument:...", oldest first
    // What queryHistory() and searchByPicture() return; a test sets it before the call to play
    // another send result.
    int sendResult = 0;
    void *lastBindRecord = nullptr;  // the record of the last binding, the caller's

    FakeFaceServerPort() { FaceServerPort::setInstance(this); }
    ~FakeFaceServerPort() override { FaceServerPort::setInstance(nullptr); }

    // Emits an answer of code to requester; fill sets the other fields.
    void answer(int code, intptr_t requester, const std::function<void(DEVICENOTICE &)> &fill)
    {
        auto *n = new DEVICENOTICE;
        // Held until the emit returns, so slots called directly from it read a live notice.
        n->AddRef();
        n->code = code;
        n->requester = requester;
        // Set before fill runs, so fill can still replace it to build a failed answer.
        n->result = 1;
        fill(*n);
        emit answered(FaceNoticeView(*n));
        n->Release();
    }

    void followBackEnd() override {}
    void loginServer(const QString &address, int port, const QString &user, const QString &,
                     intptr_t) override
    {
        // The password is left out of the recorded text.
        calls << QStringLiteral("login:%1:%2:%3").arg(address).arg(port).arg(user);
    }
    void logoutServer(int serverId, intptr_t) override { calls << QStringLiteral("logout:%1").arg(serverId); }
    void searchLibraries(int kind, int maxEntries, void *, const QString &filter, int serverId,
                         intptr_t) override
    {
        calls << QStringLiteral("libraries:%1:%2:%3:%4").arg(kind).arg(maxEntries).arg(filter).arg(serverId);
    }
    void bindChannel(void *record, int source, const QString &libraryId, int serverId, intptr_t) override
    {
        // Keeps the pointer, not a copy: read it only while the caller's record lives.
        lastBindRecord = record;
        calls << QStringLiteral("bind:%1:%2:%3").arg(source).arg(libraryId).arg(serverId);
    }
    void unbindChannel(const QString &key, int, int channel, int source, const QString &libraryId, int serverId,
                       intptr_t) override
    {
        // The unnamed int after the key is not recorded, so a mistake in it does not show here.
        calls << QStringLiteral("unbind:%1:%2:%3:%4:%5").arg(key).arg(channel).arg(source).arg(libraryId).arg(serverId);
    }
    void listServerChannels(int maxEntries, void *, int serverId, intptr_t) override
    {
        calls << QStringLiteral("channels:%1:%2").arg(maxEntries).arg(serverId);
    }
    void startAnalysis(const QString &channelCode, int serverId, intptr_t) override
    {
        calls << QStringLiteral("start:%1:%2").arg(channelCode).arg(serverId);
    }
    void stopAnalysis(const QString &channelCode, int serverId, intptr_t) override
    {
        calls << QStringLiteral("stop:%1:%2").arg(channelCode).arg(serverId);
    }
    void askAnalysisCounters(int serverId, intptr_t) override { calls << QStringLiteral("counters:%1").arg(serverId); }
    int queryHistory(int kind, const QString &keyword, const QString &, const QString &, int page, int count,
                     int serverId) override
    {
        calls << QStringLiteral("history:%1:%2:%3:%4:%5").arg(kind).arg(keyword).arg(page).arg(count).arg(serverId);
        return sendResult;
    }
    int searchByPicture(int threshold, const QByteArray &picture, const QString &serverIdText) override
    {
        // Records the picture's byte count instead of its bytes.
        calls << QStringLiteral("picture:%1:%2:%3").arg(threshold).arg(picture.size()).arg(serverIdText);
        return sendResult;
    }
    void downloadTarget(int deviceId, char *targetId, FaceTargetInfo *) override
    {
        calls << QStringLiteral("download:%1:%2").arg(deviceId).arg(QString::fromUtf8(targetId));
    }
};
