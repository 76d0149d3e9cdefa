// Set-up of the face-server tests: the resource fixture (recording back end,
// device directory, recording message box) with a face-server store of its
// own and answers shaped as the back end gives them.
#pragma once

#include "ResourceTestSupport.h"

#include "FaceCompareDataManager.h"
#include "FaceServer_Groups.h"
#include "SqlVerifyServDatabase.h"

#include <cstring>

class FaceFixture : public ResourceFixture
{
public:
    FaceFixture() { SqlVerifyServDatabase::instance(); }
    ~FaceFixture() { SqlVerifyServDatabase::release(); }

    static intptr_t tag(const void *requester) { return reinterpret_cast<intptr_t>(requester); }

    // 908: value1 0 is success, a negative value a failure.
    void loginAnswer(const void *requester, const QString &ip, int port, int serverId, int value1 = 0)
    {
        LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::LoginFaceServer, value1, port, serverId, 0,
                                                  ip.toUtf8(), QByteArrayLiteral("admin"),
                                                  QByteArrayLiteral("echoed-secret"));
        m.requester = tag(requester);
        fake->answer(m);
        drain();
    }
    // Answers the last request of that code with its own buffer and requester.
    void answerLast(int code, int value1, int value2, int value3, int value4 = 0,
                    const QByteArray &text1 = QByteArray(), const QByteArray &text2 = QByteArray())
    {
        const LogicMessage asked = fake->requestsWithCode(code).last().msg;
        LogicMessage m = FakeLogicMdl::makeAnswer(code, value1, value2, value3, value4, text1, text2);
        m.requester = asked.requester;
        m.data = asked.data;
        fake->answer(m);
        drain();
    }
    static void putLibraries(void *buffer, int count, int flaggedEvery = 0)
    {
        auto *items = static_cast<FaceServer_Groups *>(buffer);
        for (int i = 0; i < count; ++i) {
            items[i] = FaceServer_Groups();
            qsnprintf(items[i].id, sizeof items[i].id, "lib%d", i + 1);
            qsnprintf(items[i].name, sizeof items[i].name, "Library %d", i + 1);
            items[i].flag = flaggedEvery > 0 && (i + 1) % flaggedEvery == 0 ? 1 : 0;
            items[i].value2 = 100 + i;
        }
    }
    // A stored server and, when libraries are given, a picture binding of a
    // device channel to it.
    VerifyServerInfo storeServer(const QString &name, const QString &ip, int port = 8091)
    {
        VerifyServerInfo s;
        s.name = name;
        s.ip = ip;
        s.port = port;
        s.user = QStringLiteral("admin");
        s.password = QStringLiteral("face-pw");
        SqlVerifyServDatabase::instance()->addVerifyServer(s);
        return s;
    }
    VerifyChannelInfo storeBinding(int serverId, int deviceId, int channel, int srctype,
                                   const QStringList &libraryIds)
    {
        VerifyChannelInfo c;
        c.serverid = serverId;
        c.device = QString::number(deviceId);
        c.channel = channel;
        c.srctype = srctype;
        c.name = QStringLiteral("cam %1-%2").arg(deviceId).arg(channel);
        for (const QString &id : libraryIds) {
            VerifyLibraryInfo l;
            qstrncpy(l.id, id.toUtf8().constData(), sizeof l.id);
            c.libraries.append(l);
        }
        SqlVerifyServDatabase::instance()->addVerifyChannel(c);
        return c;
    }
};
