// Set-up of the face-server tests: the resource fixture (recording back end,
// device directory, recording message box) with a face-server store of its
// own and answers shaped as the back end gives them.
#pragma once

#include "ResourceTestSupport.h"

#include "FaceCompareDataManager.h"
#include "FaceServer_Groups.h"
#include "LoopWaitBox.h"
#include "SqlVerifyServDatabase.h"

#include <QLabel>
#include <QMovie>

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

// What is wrong with a face page's loop wait box as it shows now (empty when
// nothing): a frameless dialog window of 0.8 opacity, of the given size
// (an empty size: any), painting the designed blue at its edge and the
// turning loop picture, which its label plays, inside.
inline QString loopWaitFaults(LoopWaitBox *box, const QSize &size)
{
    QStringList faults;
    if (!box->isVisible())
        return QStringLiteral("not shown");
    const Qt::WindowFlags flags = box->windowFlags();
    if (!(flags & Qt::FramelessWindowHint) || (flags & Qt::WindowType_Mask) != Qt::Dialog)
        faults << QStringLiteral("not a frameless dialog window");
    if (!qFuzzyCompare(box->windowOpacity(), 0.8))
        faults << QStringLiteral("opacity %1").arg(box->windowOpacity());
    if (!size.isEmpty() && box->size() != size)
        faults << QStringLiteral("size %1 x %2").arg(box->width()).arg(box->height());
    QMovie *movie = box->label()->movie();
    if (!movie || movie->fileName() != QLatin1String(":/busyWidget/looppic") || movie->state() != QMovie::Running
        || movie->frameCount() < 2 || !box->label()->hasScaledContents()) {
        faults << QStringLiteral("the label plays no loop");
        return faults.join(QStringLiteral("; "));
    }
    movie->jumpToFrame(0);
    const QImage first = box->grab().toImage();
    if (first.pixelColor(1, 1) != QColor(55, 135, 215))
        faults << QStringLiteral("edge painted %1").arg(first.pixelColor(1, 1).name());
    // The loop is drawn across the label, scaled with it, and turns.
    int light = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            light += qGray(first.pixel(x, y)) > 230 ? 1 : 0;
    if (light < first.width() * first.height() / 50)
        faults << QStringLiteral("no loop painted");
    movie->jumpToFrame(movie->frameCount() / 4);
    if (box->grab().toImage() == first)
        faults << QStringLiteral("the loop does not turn");
    return faults.join(QStringLiteral("; "));
}
