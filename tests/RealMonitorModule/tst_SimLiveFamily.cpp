#include "PlayVideoWidget.h"
#include "SimContext.h"
#include "SimLiveFamily.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
// Answers at once and keeps them.
class ImmediateContext : public SimContext
{
public:
    explicit ImmediateContext(const SimSiteSpec &desc) : m_site(desc) {}
    SimSite &site() override { return m_site; }
    qint64 nowMs() const override { return now; }
    void answerAfter(qint64, Builder build) override
    {
        SimAnswer a;
        build(m_site, a);
        if (a.send)
            answers.append(a);
    }
    ~ImmediateContext() override
    {
        for (SimAnswer &a : answers)
            if (a.ownsBlocks)
                delete[] static_cast<unsigned char *>(a.message.data);
    }
    qint64 now = 1000;
    QList<SimAnswer> answers;

private:
    SimSite m_site;
};

SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("gate");
    d.name = QStringLiteral("Gate");
    d.ip = QStringLiteral("192.168.10.5");
    d.videoIn = 4;
    desc.devices.append(d);
    return desc;
}

LogicMessage request(int code, const char *device, int v1, int v2, int v3, const QString &text2 = QString())
{
    LogicMessage m;
    m.code = code;
    m.requester = 77;
    m.value1 = v1;
    m.value2 = v2;
    m.value3 = v3;
    std::strncpy(m.text1, device, sizeof m.text1 - 1);
    const QByteArray t2 = text2.toUtf8();
    std::strncpy(m.text2, t2.constData(), sizeof m.text2 - 1);
    return m;
}
}

class TestSimLiveFamily : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SimLiveFamily::shutdown(); }

    void openShowsStreamAndCloseStops()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        w.resize(200, 150);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int handle = w.videoHandle();

        family.handle(request(201, "12", 1, 2, handle), 1, ctx);  // sub stream, channel 3
        QCOMPARE(ctx.answers.size(), 1);
        const LogicMessage &a = ctx.answers.last().message;
        QCOMPARE(a.code, 201);
        QCOMPARE(a.value1, 0);
        QCOMPARE(a.value2, 2);
        QCOMPARE(a.value4, handle);
        QCOMPARE(a.requester, intptr_t(77));
        QVERIFY(SimVideoRenderer::instance()->isActive(handle));
        QTRY_COMPARE(QColor(w.surface()->grab().toImage().pixel(1, 1)),
                     SimVideoRenderer::colourFor(12, 3, 1));
        int state = -1, rate = 0;
        SimLiveFamily::bitRate(handle, ctx.now, &state, &rate);
        QCOMPARE(state, 1);
        QVERIFY(rate > 0);
        int width = 0, height = 0;
        SimLiveFamily::videoSize(handle, nullptr, &width, &height);
        QCOMPARE(QSize(width, height), SimVideoRenderer::resolutionFor(1));
        QVERIFY(ctx.site().activity("12", 2).liveSub);

        family.handle(request(203, "12", 1, 2, handle), 1, ctx);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
        QCOMPARE(ctx.answers.last().message.code, 203);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(!ctx.site().activity("12", 2).liveSub);
        SimLiveFamily::bitRate(handle, ctx.now, &state, &rate);
        QCOMPARE(rate, 0);
    }

    void refusedOpens()
    {
        ImmediateContext ctx(site());
        SimLiveFamily family;
        SingleScreen w;
        const int handle = w.videoHandle();
        family.handle(request(201, "12", 0, 0, handle), 1, ctx);  // not logged in
        QCOMPARE(ctx.answers.last().message.value1, -1);
        ctx.site().openSession("12", QStringLiteral("gate"));
        family.handle(request(201, "12", 0, 9, handle), 1, ctx);  // no channel 10
        QCOMPARE(ctx.answers.last().message.value1, -1);
        family.handle(request(201, "12", 0, 0, 0), 1, ctx);       // no window
        QCOMPARE(ctx.answers.last().message.value1, -1);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
    }

    void dataDelayAndNoData()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        SimLiveFamily::setDataDelay(QStringLiteral("gate"), 3000);
        family.handle(request(201, "12", 0, 0, w.videoHandle()), 1, ctx);
        int rate = 0;
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 2999, nullptr, &rate);
        QCOMPARE(rate, 0);
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 3000, nullptr, &rate);
        QCOMPARE(rate, int(SimLiveFamily::MainByteRate));

        SimLiveFamily::setDataDelay(QStringLiteral("gate"), -1);
        family.handle(request(201, "12", 0, 1, w.videoHandle()), 1, ctx);
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 100000, nullptr, &rate);
        QCOMPARE(rate, 0);
    }

    void recordingAndSnapshotFiles()
    {
        QTemporaryDir dir;
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        LogicMessage start = request(206, "12", 1, 0, 0, dir.filePath("video"));
        family.handle(start, 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(ctx.site().activity("12", 1).recording);
        family.handle(request(207, "12", 1, 0, 0), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(!ctx.site().activity("12", 1).recording);
        const QStringList files = QDir(dir.filePath("video")).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(QRegularExpression("^12_1_\\d{14}\\.dav$").match(files.at(0)).hasMatch());
        QFile f(dir.filePath("video/" + files.at(0)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QVERIFY(all.size() > 16);
        QCOMPARE(all.right(16).left(8), QByteArray("SIMREC:1"));
        // Stopping what does not record says so.
        family.handle(request(207, "12", 1, 0, 0), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, -1);
        // A relative folder is refused rather than written somewhere unexpected.
        family.handle(request(206, "12", 1, 0, 0, "relative/video"), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, -1);

        family.handle(request(208, "12", 2, 1, 0, dir.filePath("capture")), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        const QStringList pics = QDir(dir.filePath("capture")).entryList(QDir::Files);
        QCOMPARE(pics.size(), 1);
        QVERIFY(QRegularExpression("^12_2_\\d{14}\\.jpg$").match(pics.at(0)).hasMatch());
        QImage img(dir.filePath("capture/" + pics.at(0)));
        QCOMPARE(img.size(), SimVideoRenderer::resolutionFor(1));
        const QColor expected = SimVideoRenderer::colourFor(12, 3, 1);
        const QColor got(img.pixel(2, 2));
        QVERIFY(qAbs(got.red() - expected.red()) < 12 && qAbs(got.green() - expected.green()) < 12
                && qAbs(got.blue() - expected.blue()) < 12);
    }

    void zoomRectangleComesBack()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        family.handle(request(201, "12", 0, 0, w.videoHandle()), 1, ctx);
        LogicMessage z = request(219, "12", 0, 1, w.videoHandle());
        auto *block = new unsigned char[16]();
        const qint32 rect[4] = {10, 20, 110, 80};
        std::memcpy(block, rect, sizeof rect);
        z.data = block;
        family.handle(z, 1, ctx);
        const SimAnswer &a = ctx.answers.last();
        QCOMPARE(a.message.code, 219);
        QCOMPARE(a.message.value1, 0);
        QCOMPARE(a.message.value2, 1);
        QCOMPARE(a.message.data, static_cast<void *>(block));
        QVERIFY(a.ownsBlocks);  // freed with the answer when it is never delivered
    }

    void soundStateOnly()
    {
        SimLiveFamily::openSound("12", 0, 1);
        SimLiveFamily::setVolume("12", 0, 1, 140);
        int v = 0;
        SimLiveFamily::getVolume("12", 0, 1, &v);
        QCOMPARE(v, 100);
        int open = 0, channel = -1;
        char id[64] = {};
        SimLiveFamily::getSoundState(&open, nullptr, nullptr, id, &channel, nullptr, nullptr);
        QCOMPARE(open, 1);
        QCOMPARE(QByteArray(id), QByteArray("12"));
        SimLiveFamily::closeSound();
        SimLiveFamily::getVolume("12", 0, 1, &v);
        QCOMPARE(v, 0);
    }
};

QTEST_MAIN(TestSimLiveFamily)
#include "tst_SimLiveFamily.moc"
