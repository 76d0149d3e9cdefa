/*
 * Drives the alarm dispatch of MessageCenter by hand and checks who hears an alarm, in what order,
 * and which sound it plays. A test puts notices in m_pending and calls round(); the centre takes
 * the list through the source set by center(), passes each accepted notice to its listeners and
 * asks GlobalDataCenter for the sound. Recorders write what they hear to m_log, and the fake
 * player lists the sounds let through. center() must be called before the first round(), because
 * it installs the source.
 */
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "GlobalDataCenter.h"
#include "ISoundPlayer.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Reports success for every path, so each sound that gets here also restarts the throttle of
// GlobalDataCenter.
struct FakePlayer : ISoundPlayer
{
    QStringList played;
    bool play(const QString &path) override { played << path; return true; }
    void stop() override {}
};

// Records what it hears as "name:device:alarmtype"; may run an action.
struct Recorder : MessageDispatcher
{
    // receiveAlways belongs to the base class, so it is assigned in the body. With 0 the listener
    // hears alarms only while the popup link is on; the nonzero values used here hear them either
    // way.
    Recorder(QString n, QStringList *log, int always = 0) : name(std::move(n)), log(log)
    {
        receiveAlways = always;
    }
    // The pointer arrives untyped, so the cast relies on the centre sending a DEVICENOTICE. The
    // line is logged before the action runs, so an action that changes the listener list still
    // leaves its trace.
    void dispatchMessage(void *p) override
    {
        auto *n = static_cast<DEVICENOTICE *>(p);
        log->append(QStringLiteral("%1:%2:%3").arg(name, n->deviceId).arg(n->subCode));
        if (action)
            action(n);
    }
    QString name;
    // Borrowed and shared: recorders given the same list show the order between them. It has to
    // outlive the recorder.
    QStringList *log;
    std::function<void(DEVICENOTICE *)> action;
};

// Builds a notice with one reference taken. That reference goes with it through m_pending to the
// centre, which gives it up when the round is over.
DEVICENOTICE *alarm(const QString &device, int type, int channel = 1)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = LogicCode::DeviceAlarm;
    n->result = 1;
    n->deviceId = device;
    n->subCode = type;
    n->channel = channel;
    return n;
}

} // namespace

class TestMessageCenter : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_previousDir;
    // Notices waiting for the next round. Those no round has taken are deleted in cleanup.
    QList<DEVICENOTICE *> m_pending;
    bool m_importing = false;
    // Owned by GlobalDataCenter and only borrowed here, so it must not be used after
    // deleteInstance.
    FakePlayer *m_player = nullptr;
    qint64 m_now = 0;
    QStringList m_log;

    // The swap hands over all waiting notices and the clear empties what came back, so no notice
    // is delivered twice. The second function lets a test switch the source's import flag through
    // m_importing.
    MessageCenter *center()
    {
        MessageCenter *c = MessageCenter::instance();
        c->setAlarmSource([this](QList<DEVICENOTICE *> &out) { out.swap(m_pending); m_pending.clear(); },
                          [this] { return m_importing; });
        return c;
    }

    // Calls the slot directly instead of waiting for the running centre, so the results can be
    // checked as soon as it returns.
    void round() { MessageCenter::instance()->onSlotDispatchAlarmMessage(); }

private slots:
    void init()
    {
        m_previousDir = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
        m_now = 1000000;
        GlobalDataCenter *g = GlobalDataCenter::instance();
        // The clock is set to 1000000 and then moved on by 3000, which takes it past the silence
        // after the start. The first alarm of a test can therefore sound at once.
        g->setClock([this] { return m_now; });
        m_player = new FakePlayer;
        g->setSoundPlayer(std::unique_ptr<ISoundPlayer>(m_player));
        m_now += 3000;
        m_importing = false;
        m_log.clear();
    }

    void cleanup()
    {
        // The singletons go before the directory does, and the next test starts with new ones that
        // have no listeners, marks or settings from this one.
        MessageCenter::deleteInstance();
        GlobalDataCenter::deleteInstance();
        qDeleteAll(m_pending);
        m_pending.clear();
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    void startsWithPopupOnSoundOff()
    {
        MessageCenter *c = center();
        QVERIFY(c->isPopupLink());
        QVERIFY(!c->isSoundEnabled());
        QVERIFY(!c->isRunning());
        c->start();
        // A second start must do no harm; the centre simply stays running.
        c->start();
        QVERIFY(c->isRunning());
    }

    void popupLinkDecidesWhoHears()
    {
        MessageCenter *c = center();
        // bar, events and face have nonzero receiveAlways values and hear the alarm with the link
        // off; plans and map have 0 and join in only once it is on.
        Recorder bar("bar", &m_log, 1), events("events", &m_log, 2), face("face", &m_log, 4),
            plans("plans", &m_log, 0), map("map", &m_log, 0);
        for (Recorder *r : {&bar, &events, &face, &plans, &map})
            c->addListener(r);
        // A null listener is ignored, so the rounds below run without it.
        c->addListener(nullptr);

        c->setPopupLink(false);
        m_pending << alarm("7", 3);
        round();
        QCOMPARE(m_log, (QStringList{"bar:7:3", "events:7:3", "face:7:3"}));

        m_log.clear();
        c->setPopupLink(true);
        m_pending << alarm("7", 3);
        round();
        QCOMPARE(m_log, (QStringList{"bar:7:3", "events:7:3", "face:7:3", "plans:7:3", "map:7:3"}));
    }

    void orderAndDuplicates()
    {
        MessageCenter *c = center();
        Recorder a("a", &m_log), b("b", &m_log);
        c->addListener(&a);
        c->addListener(&b);
        // Adding a listener again gives it a second place rather than moving it, so a hears each
        // alarm both before and after b.
        c->addListener(&a);
        // The null entry is skipped and the notices after it still arrive. One notice goes to the
        // whole list before the next is taken.
        m_pending << alarm("1", 2) << nullptr << alarm("2", 3) << alarm("3", 4);
        round();
        QCOMPARE(m_log, (QStringList{"a:1:2", "b:1:2", "a:1:2", "a:2:3", "b:2:3", "a:2:3",
                                     "a:3:4", "b:3:4", "a:3:4"}));
        QVERIFY(m_pending.isEmpty());

        // One call removes both places of a, so the count falls from 3 to 1.
        c->removeListener(&a);
        QCOMPARE(c->listenerCount(), 1);
        m_log.clear();
        m_pending << alarm("1", 2);
        round();
        QCOMPARE(m_log, QStringList{"b:1:2"});
    }

    void dropsAlarmsWithoutADevice_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("zero") << "0";
        QTest::newRow("text") << "cam";
        QTest::newRow("empty") << "";
        QTest::newRow("negative") << "-3";
    }

    // The sound is on, the listener hears always and type 3 has a sound, so silence on both sides
    // can only mean that the alarm was dropped for its device id.
    void dropsAlarmsWithoutADevice()
    {
        QFETCH(QString, device);
        MessageCenter *c = center();
        c->setSoundEnabled(true);
        Recorder a("a", &m_log, 1);
        c->addListener(&a);
        m_pending << alarm(device, 3);
        round();
        QVERIFY(m_log.isEmpty());
        QVERIFY(m_player->played.isEmpty());
    }

    void deletingDeviceIsDroppedUntilTheRoundAfterItsEnd()
    {
        MessageCenter *c = center();
        Recorder a("a", &m_log, 1);
        c->addListener(&a);
        c->setDeletingDevice(5);
        QVERIFY(c->isDeletingDevice(5));
        // Only device 5 is marked, so the alarm of device 6 in the same round must still get
        // through.
        m_pending << alarm("5", 3) << alarm("6", 3);
        round();
        QCOMPARE(m_log, QStringList{"a:6:3"});

        // Ended: alarms sent before the device was let go are still dropped
        // in the next round, then the mark is gone.
        c->endDeletingDevice(5);
        // Ending the deletion does not lift the mark at once. The next round still drops device 5
        // and clears the mark, and the round after that delivers again.
        QVERIFY(c->isDeletingDevice(5));
        m_log.clear();
        m_pending << alarm("5", 3);
        round();
        QVERIFY(m_log.isEmpty());
        QVERIFY(!c->isDeletingDevice(5));
        m_pending << alarm("5", 3);
        round();
        QCOMPARE(m_log, QStringList{"a:5:3"});
    }

    void configImportReleasesWithoutDispatch_data()
    {
        QTest::addColumn<bool>("bySource");  // the source's flag, or the centre's own
        QTest::newRow("the alarm source's flag") << true;
        QTest::newRow("set on the centre") << false;
    }

    void configImportReleasesWithoutDispatch()
    {
        QFETCH(bool, bySource);
        MessageCenter *c = center();
        c->setSoundEnabled(true);
        Recorder a("a", &m_log, 1);
        c->addListener(&a);
        // Checked first so that the true below comes from the flag this row sets.
        QVERIFY(!c->isConfigImported());
        if (bySource)
            m_importing = true;
        else
            c->setConfigImported(true);
        QVERIFY(c->isConfigImported());
        // QPointer turns null when the object is destroyed, which proves that the centre released
        // the notice although nobody was given it.
        QPointer<DEVICENOTICE> n = alarm("4", 183);
        m_pending << n.data();
        round();
        QVERIFY(m_pending.isEmpty());
        QVERIFY(n.isNull());
        QVERIFY(m_log.isEmpty());
        QVERIFY(m_player->played.isEmpty());
    }

    void listenerKeepsNoticeWithItsOwnReference()
    {
        MessageCenter *c = center();
        Recorder a("a", &m_log, 1);
        DEVICENOTICE *kept = nullptr;
        // A listener that keeps a notice beyond the call must take its own reference, because the
        // centre drops its one after dispatch.
        a.action = [&kept](DEVICENOTICE *n) { n->AddRef(); kept = n; };
        c->addListener(&a);
        QPointer<DEVICENOTICE> n = alarm("4", 3);
        m_pending << n.data();
        round();
        QVERIFY(!n.isNull());
        // Only the listener's reference is left, so the Release below destroys the notice.
        QCOMPARE(kept->refCount(), 1);
        kept->Release();
        QVERIFY(n.isNull());
    }

    void soundByAlarmTypeWithThrottle()
    {
        MessageCenter *c = center();
        c->setSoundEnabled(true);
        const QString base = GlobalDataCenter::instance()->dataFolder();

        // Both alarms fall at the same clock time: type 183 plays and type 3 is dropped by the
        // throttle.
        m_pending << alarm("4", 183) << alarm("4", 3);   // second within 3 s
        round();
        QCOMPARE(m_player->played, QStringList{base + "/wave/earainvade.wav"});

        m_now += 3000;
        // A type without a sound does not use up the turn, so type 152 can play at the same clock
        // time.
        m_pending << alarm("4", 22);                    // no sound for this type
        round();
        QCOMPARE(m_player->played.size(), 1);
        m_pending << alarm("4", 152);
        round();
        QCOMPARE(m_player->played.last(), base + "/wave/facedetect.wav");

        // Enough time has passed for a new sound, so the count staying at 2 is due to the switch
        // alone.
        m_now += 3000;
        c->setSoundEnabled(false);
        m_pending << alarm("4", 2);
        round();
        QCOMPARE(m_player->played.size(), 2);
    }

    void soundTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("video lost") << 2 << "videolost";
        QTest::newRow("motion") << 3 << "motiondetect";
        QTest::newRow("blocked") << 4 << "videoshelter";
        QTest::newRow("alarm input") << 5 << "externalalarm";
        QTest::newRow("face 52") << 52 << "facedetect";
        QTest::newRow("face 53") << 53 << "facedetect";
        QTest::newRow("face 151") << 151 << "facedetect";
        QTest::newRow("line 181") << 181 << "lineinvade";
        QTest::newRow("line 182") << 182 << "lineinvade";
        QTest::newRow("zone") << 183 << "earainvade";
        QTest::newRow("offline") << 22 << "";
        QTest::newRow("unknown") << 0 << "";
    }

    // The path is worked out from the type and the settings without a centre instance. An empty
    // file in the table means the type has no sound and the path must be empty.
    void soundTable()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        GlobalDataCenter *g = GlobalDataCenter::instance();
        const QString expected = file.isEmpty() ? QString() : g->dataFolder() + "/wave/" + file + ".wav";
        QCOMPARE(MessageCenter::alarmSoundPath(type, *g), expected);
    }

    void listenersMayChangeTheListDuringDispatch()
    {
        MessageCenter *c = center();
        // Made on the heap so that it can be destroyed in the middle of a round.
        auto *victim = new Recorder("victim", &m_log, 1);
        Recorder late("late", &m_log, 1);
        Recorder first("first", &m_log, 1);
        // The first listener adds one, removes itself and destroys another
        // listener that comes later in the same round.
        first.action = [&](DEVICENOTICE *) {
            // late joins during the round but is not called for the alarm being dispatched; it
            // first hears the next one.
            c->addListener(&late);
            c->removeListener(&first);
            // The destroyed listener must not be called later in this round, so the centre cannot
            // simply walk a copy of the old list.
            delete victim;
            victim = nullptr;
        };
        Recorder remover("remover", &m_log, 1);
        Recorder removed("removed", &m_log, 1);
        // removed comes after remover in the list, so taking it out here must stop it from hearing
        // this very alarm.
        remover.action = [&](DEVICENOTICE *) { c->removeListener(&removed); };
        c->addListener(&first);
        c->addListener(victim);
        c->addListener(&remover);
        c->addListener(&removed);

        m_pending << alarm("9", 3);
        round();
        QCOMPARE(m_log, (QStringList{"first:9:3", "remover:9:3"}));
        // Four listeners were added and late made five; first, victim and removed have gone, which
        // leaves two.
        QCOMPARE(c->listenerCount(), 2);   // remover, late

        m_log.clear();
        m_pending << alarm("9", 4);
        round();
        QCOMPARE(m_log, (QStringList{"remover:9:4", "late:9:4"}));
    }

    void destroyedListenerLeavesByItself()
    {
        MessageCenter *c = center();
        {
            // Added twice below, so leaving the scope must take out both places.
            Recorder a("a", &m_log, 1);
            c->addListener(&a);
            c->addListener(&a);
            QCOMPARE(c->listenerCount(), 2);
        }
        QCOMPARE(c->listenerCount(), 0);
        // A listener outliving the centre does not bring it back.
        auto *b = new Recorder("b", &m_log);
        c->addListener(b);
        MessageCenter::deleteInstance();
        // The destructor has to cope with a centre that is already gone. If it asked through
        // instance(), a new centre could be created.
        delete b;
        // existingInstance() looks without creating, which instance() could not show. cleanup then
        // deletes once more with no centre there, so deleteInstance must accept that.
        QVERIFY(!MessageCenter::existingInstance());
    }
};

QTEST_GUILESS_MAIN(TestMessageCenter)
#include "tst_MessageCenter.moc"
