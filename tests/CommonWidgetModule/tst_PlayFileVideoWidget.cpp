// The local-file player against a plain back end: what each control does
// in each play state, the end of a playback, sound by handle and save-as.
#include "../CommonModule/BridgeTestSupport.h"
#include "CCommonLocalFilePort.h"
#include "DEVICENOTICE.h"
#include "DownloadProgressDialog.h"
#include "FakeLocalFilePort.h"
#include "LocalFileSaver.h"
#include "PlayCtrlBar.h"
#include "PlayFileVideoWidget.h"
#include "RecordNoticeView.h"
#include "WorkThread.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Replaces whatever the file held and returns the path, so that a call can stand inside setFile().
// The data is flushed and the file closed when f goes out of scope, before the caller uses the
// path.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

// Checks run against a fake port that logs the calls it gets: a test sets the port's state, drives
// the widget's slots and compares the log. Message boxes are answered by a hook, so none waits for
// a user.
class tst_PlayFileVideoWidget : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Texts of the message boxes in the order they came up, filled by the hook from init().
    QStringList messages;
    // The hook reads this when a box asks, so a test may change it after init() has run.
    int answer = ZMessageBox::Ok;

    struct Player
    {
        // Has to stay declared before the widget: members are initialised in declaration order,
        // and the widget's constructor is given this pointer.
        FakeLocalFilePort *port = new FakeLocalFilePort;
        std::unique_ptr<PlayFileVideoWidget> widget{new PlayFileVideoWidget(nullptr, port)};
        int handle() const { return widget->handle(); }
    };

    // The name starts with 12_0 while the content says channel=1.
    // setFileReadsKindDeviceAndChannel() expects channel 1, so the content has to win over the
    // name.
    QString recording()
    {
        QByteArray bytes("SIMREC1 device=12 channel=1\nend=5\nSIMREC:3");
        // Appended with an explicit length, because a QByteArray built from a literal ends at the
        // first zero byte.
        bytes.append(QByteArray(8, '\0'));
        return writeFile(dir.filePath(QStringLiteral("12_0_20260310101010.dav")), bytes);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so neither
    // texts nor an altered answer carry over from one row to the next.
    void init()
    {
        messages.clear();
        answer = ZMessageBox::Ok;
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    // Runs after a failed check as well. The hooks outlive a single test, and the ask hook of
    // saveAsTargets() refers to that function's locals, so it must be gone once the function has
    // returned.
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        LocalFileSaver::setAskHook(nullptr);
    }

    void setFileReadsKindDeviceAndChannel()
    {
        Player p;
        p.widget->setFile(recording());
        QCOMPARE(p.widget->fileKind(), 3);
        QCOMPARE(p.widget->deviceId(), 12);
        QCOMPARE(p.widget->channel(), 1);
        // Loaded into the same widget on purpose: device and channel must fall back to 0 rather
        // than keep the 12 and 1 of the first file.
        p.widget->setFile(writeFile(dir.filePath(QStringLiteral("clip.dav")), "tiny"));
        QCOMPARE(p.widget->fileKind(), 3);
        QCOMPARE(p.widget->deviceId(), 0);
        QCOMPARE(p.widget->channel(), 0);
    }

    // The columns open to sound are the port's state before the click; calls, label and closed are
    // what has to be seen after it.
    void stateTable_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("paused");
        QTest::addColumn<int>("stepping");
        QTest::addColumn<int>("sound");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("closed");
        const QStringList none;
        // FILE is a placeholder that stateTable() swaps for the real path; the 3 before it is the
        // kind that setFile() found.
        QTest::newRow("play opens") << "play" << 0 << 0 << 0 << 0 << QStringList{"open 3 FILE"} << "0" << false;
        // Resuming logs the same call as pausing a running file does further down; the paused
        // state alone decides that play sends it.
        QTest::newRow("play resumes a pause") << "play" << 1 << 1 << 0 << 0 << QStringList{"pause"} << "0" << false;
        QTest::newRow("play leaves step mode") << "play" << 1 << 0 << 1 << 0 << QStringList{"normal"} << "0" << false;
        QTest::newRow("play while playing") << "play" << 1 << 0 << 0 << 0 << none << "0" << false;
        QTest::newRow("step when stopped") << "step" << 0 << 0 << 0 << 0 << none << "0" << false;
        QTest::newRow("step when open") << "step" << 1 << 0 << 0 << 0 << QStringList{"step"} << "0" << false;
        QTest::newRow("faster when stopped") << "faster" << 0 << 0 << 0 << 0 << none << "0" << false;
        QTest::newRow("faster when open") << "faster" << 1 << 0 << 0 << 0 << QStringList{"faster"} << "1" << false;
        QTest::newRow("slower when open") << "slower" << 1 << 0 << 0 << 0 << QStringList{"slower"} << "-1" << false;
        QTest::newRow("pause when open") << "pause" << 1 << 0 << 0 << 0 << QStringList{"pause"} << "0" << false;
        QTest::newRow("pause when stopped") << "pause" << 0 << 0 << 0 << 0 << none << "0" << false;
        // The lists are compared in order, so the file has to be stopped before its sound is
        // closed.
        QTest::newRow("stop closes sound") << "stop" << 1 << 0 << 0 << 1 << QStringList{"stop", "close sound"} << "0"
                                           << true;
        // Sound is marked on although no file is open: stop must still close it and still report
        // the end, but send no stop to the port.
        QTest::newRow("stop with nothing open") << "stop" << 0 << 0 << 0 << 1 << QStringList{"close sound"} << "0"
                                                << true;
    }
    void stateTable()
    {
        QFETCH(QString, action);
        QFETCH(int, open);
        QFETCH(int, paused);
        QFETCH(int, stepping);
        QFETCH(int, sound);
        QFETCH(QStringList, calls);
        QFETCH(QString, label);
        QFETCH(bool, closed);
        Player p;
        const QString file = recording();
        p.widget->setFile(file);
        // Rows with all four flags at 0 leave the port without an entry for this handle, the state
        // it has before anything is played.
        if (open || paused || stepping || sound) {
            LocalFilePort::State s;
            s.open = open;
            s.paused = paused;
            s.stepping = stepping;
            s.sound = sound;
            s.speed = 25;
            p.port->states[p.handle()] = s;
        }
        // Set up after setFile() and just before the click, so that what it counts comes from the
        // action itself.
        QSignalSpy closedSpy(p.widget.get(), &PlayFileVideoWidget::signalClosePlayingOk);
        if (action == QLatin1String("play"))
            p.widget->onClickedPlay();
        else if (action == QLatin1String("step"))
            p.widget->onClickedPrev();
        else if (action == QLatin1String("faster"))
            p.widget->onClickedSpeedAdd();
        else if (action == QLatin1String("slower"))
            p.widget->onClickedSpeedSub();
        else if (action == QLatin1String("pause"))
            p.widget->onClickedPause();
        else if (action == QLatin1String("stop"))
            p.widget->onClickedStop();
        // The 50 ms wait for the slider, without waiting.
        if (p.widget->hasPendingStep())
            p.widget->runPendingStep();
        // Turns "open 3 FILE" into "open 3 " and the path. This changes the row's local copy and
        // has to come before the comparison.
        calls.replaceInStrings(QStringLiteral("FILE"), file);
        QCOMPARE(p.port->calls, calls);
        QCOMPARE(p.widget->controlBar()->speedLabelText(), label);
        QCOMPARE(closedSpy.count(), closed ? 1 : 0);
        // Holds for all the play rows, also for the one that sends nothing because the file is
        // already running.
        if (action == QLatin1String("play"))
            QVERIFY(p.widget->controlBar()->showsPause());
        QVERIFY(messages.isEmpty());
    }

    void missingOrRefusedFileStaysStopped_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false << "File is not exists!";
        QTest::newRow("refused by the back end") << true << "The file cannot be played.";
    }
    void missingOrRefusedFileStaysStopped()
    {
        QFETCH(bool, exists);
        QFETCH(QString, message);
        Player p;
        // Switched on for both rows. The missing file must still give its own text and that one
        // alone, so its absence has to be noticed ahead of the port's refusal.
        p.port->refuseOpen = true;
        p.widget->setFile(exists ? recording() : dir.filePath(QStringLiteral("gone.dav")));
        p.widget->onClickedPlay();
        QCOMPARE(messages, QStringList{message});
        QVERIFY(!p.widget->controlBar()->showsPause());
        QVERIFY(!p.port->state(p.handle()).isOpen());
    }

    // Before a file is open the slider must not reach the port. Once it is, the first move opens
    // the sound and sets the volume, and the second sets the volume alone: 40 gives two calls, 50
    // gives one.
    void soundGoesByHandle()
    {
        Player p;
        // Neither name nor content holds a device number, so the calls can be right only if they
        // carry the handle.
        p.widget->setFile(writeFile(dir.filePath(QStringLiteral("clip.dav")), "no numbers here at all"));
        p.widget->onSliderValueChanged(30);
        QVERIFY(p.port->calls.isEmpty());
        p.widget->onClickedPlay();
        p.port->calls.clear();
        p.widget->onSliderValueChanged(40);
        p.widget->onSliderValueChanged(50);
        const QString h = QString::number(p.handle());
        QCOMPARE(p.port->calls, (QStringList{"sound " + h, "volume " + h + " 40", "volume " + h + " 50"}));
    }

    void endOfAnotherHandleLeavesThePlayerAlone()
    {
        Player p;
        p.widget->setFile(recording());
        p.widget->onClickedPlay();
        p.port->calls.clear();
        auto *n = new DEVICENOTICE;
        // The test holds its own reference across both emits and gives it up after the last view
        // has been used.
        n->AddRef();
        n->code = 516;
        n->param3 = p.handle() + 1;
        // The checks follow without a turn of the event loop, so the player has to react, or
        // ignore the notice, within the emit.
        emit p.port->recordAnswered(RecordNoticeView(*n));
        QVERIFY(p.port->calls.isEmpty());
        QVERIFY(p.widget->controlBar()->showsPause());
        // The same notice again, now with the player's own handle; this one has to stop the file
        // and bring the play button back.
        n->param3 = p.handle();
        emit p.port->recordAnswered(RecordNoticeView(*n));
        n->Release();
        QCOMPARE(p.port->calls, QStringList{"stop"});
        QVERIFY(!p.widget->controlBar()->showsPause());
    }

    // The bridge's port passes a playback end on as the record family's view,
    // with the handle the player compares.
    void bridgePortAnswersAsRecordViews_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("local file ended") << int(LogicCode::LocalPlayEnded);
        QTest::newRow("playback ended") << int(LogicCode::PlaybackEnded);
    }
    void bridgePortAnswersAsRecordViews()
    {
        QFETCH(int, code);
        BridgeUnderTest bridge;
        CCommonLocalFilePort port;
        QList<QPair<int, int>> seen;
        // Destroyed before seen, as locals go in reverse order, which ends the connection while
        // the list it fills still exists.
        QObject context;
        QObject::connect(&port, &LocalFilePort::recordAnswered, &context, [&seen](const RecordNoticeView &view) {
            seen << qMakePair(view.code(), view.playHandle());
        });
        bridge.fake->answer(FakeLogicMdl::makeAnswer(code, 0, 0, 4321));
        // The answer has to be delivered through the bridge before the list is compared; 4321 must
        // come out as the play handle.
        bridge.drain();
        QCOMPARE(seen, (QList<QPair<int, int>>{{code, 4321}}));
    }

    // In the chosen column D/clip.dav is taken relative to the temporary folder, SOURCE picks the
    // played file itself, and an empty text stands for a cancelled dialog.
    void saveAsTargets_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("questions");
        QTest::newRow("new target") << "D/clip.dav" << false << int(ZMessageBox::Ok) << true << 0;
        QTest::newRow("existing target kept on No") << "D/clip.dav" << true << int(ZMessageBox::No) << false << 1;
        QTest::newRow("existing target replaced on Yes") << "D/clip.dav" << true << int(ZMessageBox::Yes) << true << 1;
        QTest::newRow("the source itself") << "SOURCE" << false << int(ZMessageBox::Yes) << false << 1;
        QTest::newRow("cancelled dialog") << "" << false << int(ZMessageBox::Ok) << false << 0;
    }
    void saveAsTargets()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, targetExists);
        QFETCH(int, answer);
        QFETCH(bool, copied);
        QFETCH(int, questions);
        // The fetched local hides the member of the same name, and the member is what the message
        // box hook reads.
        this->answer = answer;
        QDir(dir.path()).mkpath(QStringLiteral("D"));
        // The chosen name gets the 12_0_ of the recording put in front: D/clip.dav is saved as
        // D/12_0_clip.dav.
        const QString target = dir.filePath(QStringLiteral("D/12_0_clip.dav"));
        // The folder is shared by all rows, so a copy left by an earlier row would otherwise pass
        // for an existing target.
        QFile::remove(target);
        if (targetExists)
            writeFile(target, "older");
        Player p;
        const QString source = recording();
        // Read before saving, to compare both the copy and the source with it at the end.
        const QByteArray original = [&] { QFile f(source); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        p.widget->setFile(source);
        p.widget->saveDialog()->thread()->setBlockPause(0);
        QString caption;
        LocalFileSaver::setAskHook([&](QWidget *, const QString &c, const QString &, const QString &) {
            caption = c;
            if (chosen == QLatin1String("SOURCE"))
                return dir.filePath(QStringLiteral("20260310101010.dav"));   // prefixed: the source
            return chosen.isEmpty() ? QString() : dir.filePath(chosen);
        });
        p.widget->onClickedSaveAs();
        // The copy may still be running when the click returns, so this polls with the event loop
        // turning. Rows that copy nothing pass at once.
        QTRY_VERIFY(!p.widget->saveDialog()->isCopying());
        QCOMPARE(caption, QStringLiteral("Save video"));
        QCOMPARE(messages.size(), questions);
        QFile f(target);
        if (copied) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), original);
        } else {
            // Without a copy the target must be as before: still there if it existed, and not
            // created if it did not.
            QCOMPARE(QFile::exists(target), targetExists);
        }
        // Matters most where the source was chosen as its own target: even a Yes must not let the
        // file be overwritten.
        QFile s(source);
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(s.readAll(), original);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_PlayFileVideoWidget)
#include "tst_PlayFileVideoWidget.moc"
