// The person editor's decisions without a window: the organisation key,
// arming and taking a capture, the order of the form's refusals, and saving
// (photo, row, then one 903 whose feature copy is freed once on its answer).
#include "NoticeView.h"
#include "DEVICENOTICE.h"
#include "FeatureCopies.h"
#include "HeldPictureReads.h"
#include "LogicMdlCodes.h"
#include "OrgKey.h"
#include "PersonEditFlow.h"
#include "PersonTestSupport.h"
#include "PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the outcome columns
// below. Qt then handles a QList of it without a declaration of its own.
Q_DECLARE_METATYPE(PersonEditFlow::Capture)

namespace {

// A form whose texts pass validate(). The organisation, the black list flag and the capture are
// state of the flow, not of the form, so each test sets those on the flow itself.
PersonEditFlow::Form fullForm()
{
    PersonEditFlow::Form f;
    f.name = QStringLiteral("Ann Lee");
    f.number = QStringLiteral("E-1234");
    f.unit = QStringLiteral("ACME");
    f.sex = 1;
    f.credential = 1;
    return f;
}

// Hands the flow one notice naming the picture; what it became once its
// picture was decoded.
PersonEditFlow::Capture capture(PersonEditFlow &flow, const QString &picture, int code = LogicCode::ItemAlarm,
                                int alarmType = AlarmType::FaceCapture)
{
    // takeCapture() answers at once. A refusal is final and comes back here, while Decoding means
    // that the real outcome follows through the callback.
    PersonEditFlow::Capture outcome = flow.takeCapture(code, alarmType, picture);
    if (outcome != PersonEditFlow::Decoding)
        return outcome;
    // Setting the callback after takeCapture() is early enough, because the outcome is delivered
    // while the event loop runs in the wait below.
    flow.setCaptureDone([&outcome](PersonEditFlow::Capture done) { outcome = done; });
    // Still Decoding when the decode never ends: the caller's comparison fails.
    static_cast<void>(QTest::qWaitFor([&outcome] { return outcome != PersonEditFlow::Decoding; }, 30000));
    // The callback holds a reference to a local variable, so it must be gone before this function
    // returns. This also drops a callback that the test had set earlier.
    flow.setCaptureDone(nullptr);
    return outcome;
}

// Looks at the centre pixel and wants an exact match, so it suits one-coloured pictures stored
// without loss. A null picture counts as no match.
bool colourIs(const QImage &picture, const QColor &colour)
{
    return !picture.isNull() && picture.pixelColor(picture.width() / 2, picture.height() / 2) == colour;
}

// The answer of request 903 as the bridge broadcasts it.
bool answer903(void *copy)
{
    // The reference taken here keeps the notice alive while the view reads it. The result is saved
    // before Release(), after which the notice is not touched.
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = LogicCode::AddPersonToLibrary;
    n->data = copy;
    const bool freed = FeatureCopies::releaseAnswered(NoticeView(*n));
    n->Release();
    return freed;
}

} // namespace

// Each test builds its own store and fake library, but PictureLoader::shared() and the count in
// FeatureCopies are shared by the whole process. A test that saves a person must therefore answer
// its requests, and one that leaves decodes running must wait for them, or a later test sees the
// leftovers.
class tst_PersonEditFlow : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void validationOrder_data();
    void validationOrder();
    void captureArming_data();
    void captureArming();
    void twoCapturesFirstWins();
    void twoCapturesInOneRound_data();
    void twoCapturesInOneRound();
    void captureDecodedOffTheGuiThread();
    void flowGoneDuringDecode();
    void saveStoresPhotoRowAndSendsOnce();
    void failedSaveSendsNothing_data();
    void failedSaveSendsNothing();
    void saveAndContinueNeedsANewCapture();
};

void tst_PersonEditFlow::keys_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("org");
    QTest::addColumn<QString>("key");
    // A key is the parent's id, the organisation's id and the kind, joined by dots. Both ids are
    // padded with zeros to four digits, so parent 7 and organisation 9 give 0007.0009.0.
    QTest::newRow("first organisation") << 0 << 1 << QStringLiteral("0000.0001.0");
    QTest::newRow("child of 7") << 7 << 9 << QStringLiteral("0007.0009.0");
    QTest::newRow("child of 12") << 12 << 15 << QStringLiteral("0012.0015.0");
    // Four digits are a minimum width and not a limit: 9999 fills it and 10000 keeps all five
    // digits. Reading a key back must go by the dots, since fixed columns would cut this one
    // wrongly.
    QTest::newRow("id 10000") << 9999 << 10000 << QStringLiteral("9999.10000.0");
    QTest::newRow("large ids") << 123456 << 2000000 << QStringLiteral("123456.2000000.0");
}

void tst_PersonEditFlow::keys()
{
    QFETCH(int, parent);
    QFETCH(int, org);
    QFETCH(QString, key);
    // The key is built once and then taken apart again, so make() and the three readers must agree
    // on the format.
    QCOMPARE(OrgKey::make(parent, org), key);
    QCOMPARE(OrgKey::orgId(key), org);
    QCOMPARE(OrgKey::parentId(key), parent);
    QCOMPARE(OrgKey::kind(key), int(OrgKey::OrgKind));
    // What no organisation carries.
    QCOMPARE(OrgKey::orgId(QString()), 0);
    // An empty key has kind -1, while its organisation id is 0. Callers can rely on these values
    // instead of checking for an empty key first.
    QCOMPARE(OrgKey::kind(QString()), -1);
    // Digits without dots are not a key, so the answer is 0 and not a number cut out of them.
    QCOMPARE(OrgKey::orgId(QStringLiteral("000000120")), 0);
}

void tst_PersonEditFlow::validationOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("black");
    QTest::addColumn<int>("org");
    QTest::addColumn<bool>("captured");
    // An empty message means that the form is accepted.
    QTest::addColumn<QString>("message");
    const QString n = QStringLiteral("Ann"), c = QStringLiteral("E1"), u = QStringLiteral("ACME");
    // This form breaks several rules at once, and the name is the one reported.
    QTest::newRow("empty form") << "" << "" << "" << false << -2 << false << "Name is empty!";
    QTest::newRow("no number") << n << "" << u << false << 3 << true << "Number is empty!";
    QTest::newRow("no unit") << n << c << "" << false << 3 << true << "Unit is empty!";
    // Both -2 here and 0 in the next row count as no organisation chosen, so a test against a
    // single marker value would not do.
    QTest::newRow("no organisation") << n << c << u << false << -2 << true << "Organization is empty!";
    QTest::newRow("organisation of no id") << n << c << u << false << 0 << true << "Organization is empty!";
    QTest::newRow("black list needs none") << n << c << u << true << -2 << true << "";
    QTest::newRow("no photo") << n << c << u << false << 3 << false << "Feature is empty!";
    // The limit lies between this row and the next: 64 bytes are refused and 63 pass.
    QTest::newRow("name of 64 bytes") << QString(64, QLatin1Char('a')) << c << u << false << 3 << true
                                      << "Name is too long!";
    QTest::newRow("name of 63 bytes") << QString(63, QLatin1Char('a')) << c << u << false << 3 << true << "";
    // The length is counted in encoded bytes, not characters. This character takes 3 bytes in
    // UTF-8, so 22 of them make 66 and exceed 63, although 22 characters look short.
    QTest::newRow("multi-byte name") << QString(22, QChar(0x4E2D)) << c << u << false << 3 << true
                                     << "Name is too long!";
    QTest::newRow("number too long") << n << QString(64, QLatin1Char('1')) << u << false << 3 << true
                                     << "Number is too long!";
    QTest::newRow("unit too long") << n << c << QString(256, QLatin1Char('u')) << false << 3 << true
                                   << "Unit is too long!";
    QTest::newRow("complete") << n << c << u << false << 3 << true << "";
}

void tst_PersonEditFlow::validationOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(bool, black);
    QFETCH(int, org);
    QFETCH(bool, captured);
    QFETCH(QString, message);
    // The fixture and the library are declared before the flow because the flow holds a pointer to
    // the library. Locals are destroyed in reverse order, so the flow goes first.
    PersonFixture fx;
    FakePersonLibrary library;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    flow.setOrganisation(org);
    flow.setBlack(black);
    // The flow must be armed first, or the capture would be ignored. Rows without a capture leave
    // the flow with no feature.
    if (captured) {
        flow.toggleCapture();
        QCOMPARE(capture(flow, fx.capturePicture()), PersonEditFlow::Taken);
    }
    // Sex and credential keep their defaults. The rows with an empty message show that validate()
    // does not ask for them.
    PersonEditFlow::Form f;
    f.name = name;
    f.number = number;
    f.unit = unit;
    QCOMPARE(flow.validate(f), message);
}

void tst_PersonEditFlow::captureArming_data()
{
    QTest::addColumn<bool>("armed");
    QTest::addColumn<int>("alarmType");
    // The feature's length in floats of 4 bytes, as the fake library reports it.
    QTest::addColumn<int>("words");
    // What the fake's extraction returns: 1 when it found a face, 0 when it did not.
    QTest::addColumn<int>("extractResult");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<PersonEditFlow::Capture>("outcome");
    const int face = AlarmType::FaceCapture;
    QTest::newRow("armed face capture") << true << face << 8 << 1 << true << PersonEditFlow::Taken;
    QTest::newRow("not armed") << false << face << 8 << 1 << true << PersonEditFlow::Ignored;
    QTest::newRow("other capture type 152") << true << int(AlarmType::FaceCaptureOther) << 8 << 1 << true
                                            << PersonEditFlow::Ignored;
    QTest::newRow("no face in the picture") << true << face << 8 << 0 << true << PersonEditFlow::NoFeature;
    QTest::newRow("feature length 0") << true << face << 0 << 1 << true << PersonEditFlow::NoFeature;
    // Together with the next row this fixes the upper limit: 4096 words are still taken, 5000 are
    // refused. A refused length leaves the flow without a feature and still armed.
    QTest::newRow("feature length 5000") << true << face << 5000 << 1 << true << PersonEditFlow::FeatureTooLong;
    QTest::newRow("feature length 4096") << true << face << 4096 << 1 << true << PersonEditFlow::Taken;
    QTest::newRow("picture gone") << true << face << 8 << 1 << false << PersonEditFlow::PictureUnreadable;
}

void tst_PersonEditFlow::captureArming()
{
    QFETCH(bool, armed);
    QFETCH(int, alarmType);
    QFETCH(int, words);
    QFETCH(int, extractResult);
    QFETCH(bool, readable);
    QFETCH(PersonEditFlow::Capture, outcome);
    PersonFixture fx;
    FakePersonLibrary library;
    library.words = words;
    library.extractResult = extractResult;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    if (armed)
        QVERIFY(flow.toggleCapture());
    // The missing path is accepted for decoding at first, and the failure shows when the worker
    // tries to read it.
    const QString picture = readable ? fx.capturePicture() : QStringLiteral("/nonexistent/capture.jpg");
    QCOMPARE(capture(flow, picture, LogicCode::ItemAlarm, alarmType), outcome);
    const bool taken = outcome == PersonEditFlow::Taken;
    QCOMPARE(flow.hasFeature(), taken);
    // Only a taken capture disarms.
    QCOMPARE(flow.isArmed(), armed && !taken);
    // A refused capture must not leave its picture behind, or the form would show a photo that has
    // no feature.
    QCOMPARE(flow.photo().isNull(), !taken);
    if (taken) {
        // The fake puts the word count into the last word, so a feature that was cut short is
        // noticed. For 8 words the last one starts at byte 28 and holds 8; for 4096 it starts at
        // byte 16380. The bytes are copied out because the buffer is not an array of floats.
        float last = 0;
        std::memcpy(&last, flow.person().characterCode + (words - 1) * 4, 4);
        QCOMPARE(last, float(words));
        QCOMPARE(flow.featureWords(), words);
    }
    // A capture that is no alarm of the capture family is never looked at.
    QCOMPARE(flow.takeCapture(LogicCode::DeviceAlarm, alarmType, picture), PersonEditFlow::Ignored);
}

void tst_PersonEditFlow::twoCapturesFirstWins()
{
    PersonFixture fx;
    FakePersonLibrary library;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    flow.toggleCapture();
    QCOMPARE(capture(flow, fx.capturePicture(QStringLiteral("a.jpg"))), PersonEditFlow::Taken);
    QCOMPARE(capture(flow, fx.capturePicture(QStringLiteral("b.jpg"))), PersonEditFlow::Ignored);
    // The second picture was refused before any extraction, so it cannot have replaced the first
    // feature.
    QCOMPARE(library.extractCalls, 1);
    // Arming again forgets the feature until the next capture.
    flow.toggleCapture();
    // The taken capture had already disarmed the flow, so the toggle above arms it and does not
    // switch it off.
    QVERIFY(!flow.hasFeature());
}

void tst_PersonEditFlow::twoCapturesInOneRound_data()
{
    QTest::addColumn<QString>("first");   // "face", "no face" or "no picture"
    QTest::addColumn<QString>("second");  // "face" or "no face"
    // The outcomes reported through the callback, in order. A capture dropped because an earlier
    // one was taken reports nothing, which is why two captures can give a list of one.
    QTest::addColumn<QList<PersonEditFlow::Capture>>("outcomes");
    QTest::addColumn<QString>("photo");   // the capture taken, empty for none
    const PersonEditFlow::Capture taken = PersonEditFlow::Taken, none = PersonEditFlow::NoFeature;
    QTest::newRow("the first has a face") << "face" << "face" << QList<PersonEditFlow::Capture>{taken} << "first";
    QTest::newRow("the first has a face, the second none")
        << "face" << "no face" << QList<PersonEditFlow::Capture>{taken} << "first";
    // A capture without a face leaves the flow armed, so the one waiting behind it still gets its
    // turn.
    QTest::newRow("the first has none") << "no face" << "face" << QList<PersonEditFlow::Capture>{none, taken}
                                        << "second";
    QTest::newRow("the first is no picture")
        << "no picture" << "face" << QList<PersonEditFlow::Capture>{PersonEditFlow::PictureUnreadable, taken}
        << "second";
    QTest::newRow("neither has a face") << "no face" << "no face" << QList<PersonEditFlow::Capture>{none, none}
                                        << "";
}

// Two captures handed over in one round, the second while the first is
// still decoded: they are taken in turn, and the first that yields a
// feature is the photo.
void tst_PersonEditFlow::twoCapturesInOneRound()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<PersonEditFlow::Capture>, outcomes);
    QFETCH(QString, photo);
    PersonFixture fx;
    FakePersonLibrary library;
    // The pictures are PNG files because these keep colours exactly, as colourIs() needs. For "no
    // picture" the path is handed over without a file being written.
    const QMap<QString, QString> pictures{
        {QStringLiteral("first"), first == QLatin1String("no picture")
                                      ? fx.dir.filePath(QStringLiteral("missing.jpg"))
                                      : writePicture(fx.dir.filePath(QStringLiteral("first.png")), Qt::red)},
        {QStringLiteral("second"), writePicture(fx.dir.filePath(QStringLiteral("second.png")), Qt::blue)}};
    // The fake finds no face in the pictures whose paths are listed here.
    if (first == QLatin1String("no face"))
        library.faceless << pictures["first"];
    if (second == QLatin1String("no face"))
        library.faceless << pictures["second"];
    PersonEditFlow flow(fx.store, &library, fx.photos());
    QList<PersonEditFlow::Capture> told;
    flow.setCaptureDone([&told](PersonEditFlow::Capture c) { told << c; });
    flow.toggleCapture();
    // The event loop does not run between the two calls, so the first outcome cannot have been
    // delivered when the second capture arrives. The waiting capture also answers Decoding.
    for (const char *which : {"first", "second"})
        QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, pictures[which]),
                 PersonEditFlow::Decoding);
    QTRY_VERIFY(!flow.isDecoding());
    // Waiting for the workers and then running the event loop delivers whatever is still queued.
    // Without both steps a surplus outcome could arrive after the comparison and go unnoticed.
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(told, outcomes);
    QCOMPARE(flow.hasFeature(), !photo.isEmpty());
    // The flow stays armed when neither capture gave a feature.
    QCOMPARE(flow.isArmed(), photo.isEmpty());
    if (!photo.isEmpty()) {
        // The last picture searched for a face must be the one taken: once a capture is taken, the
        // one behind it is not extracted any more.
        QCOMPARE(library.extractedFrom.last(), pictures[photo]);
        QVERIFY(colourIs(flow.photo(), photo == QLatin1String("first") ? Qt::red : Qt::blue));
    }
}

// The capture's picture is decoded on a worker; a capture that comes while
// it is waits for it and is ignored once the first is taken (also when the
// first's decode ends last), and one decoded across a new arming is not taken.
void tst_PersonEditFlow::captureDecodedOffTheGuiThread()
{
    PersonFixture fx;
    FakePersonLibrary library;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    QList<PersonEditFlow::Capture> outcomes;
    flow.setCaptureDone([&outcomes](PersonEditFlow::Capture c) { outcomes << c; });
    const QString older = fx.capturePicture(QStringLiteral("older.jpg"));
    const QString newer = fx.capturePicture(QStringLiteral("newer.jpg"));
    // Holds the worker's read of the older picture until the test lets it go. The newer one is not
    // held, so its decode can end first.
    HeldPictureReads reads(PictureLoader::shared(), older);
    flow.toggleCapture();
    QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, older), PersonEditFlow::Decoding);
    // Waits until the worker is really inside the read, so that what follows happens during a
    // decode and not before it.
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(flow.isDecoding());
    QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, newer), PersonEditFlow::Decoding);
    // Gives the newer picture a chance to be delivered. Nothing may be reported yet, because
    // captures are settled in the order they came and the older one is still held.
    QCoreApplication::processEvents();
    QVERIFY(outcomes.isEmpty());
    reads.release.release();
    QTRY_COMPARE(outcomes, QList<PersonEditFlow::Capture>{PersonEditFlow::Taken});
    // The outcome has arrived, but the newer decode may still be under way. It is drained here so
    // that a wrong second outcome would be counted below.
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(outcomes.size(), 1);
    QVERIFY(!flow.isDecoding());
    // The newer picture was handed over for decoding but not searched for a face.
    QCOMPARE(library.extractedFrom, QStringList{older});
    QCOMPARE(reads.guiThreadReads.load(), 0);
    QVERIFY(flow.hasFeature());
    QCOMPARE(flow.photo().format(), QImage::Format_RGB888);

    // Arming anew while a capture is decoded and another waits: neither is
    // taken, and the next capture is.
    flow.toggleCapture();
    QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, older), PersonEditFlow::Decoding);
    // The same file is read afresh for the new capture, so the hold applies a second time and
    // needs its own release below.
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, newer), PersonEditFlow::Decoding);
    // The first toggle disarms and the second arms again. The flow is armed both before and after,
    // so looking at that state alone would not show that the pending captures belong to an earlier
    // arming.
    flow.toggleCapture();
    flow.toggleCapture();
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    // Captures from the earlier arming are dropped silently, so the one outcome is still that of
    // the first round.
    QCOMPARE(outcomes.size(), 1);
    QVERIFY(flow.isArmed());
    QVERIFY(!flow.hasFeature());
    QVERIFY(!flow.isDecoding());
    QCOMPARE(library.extractCalls, 1);
    // A new picture that is not held shows that the dropped captures do not block the queue.
    // capture() replaces the callback, so this result no longer goes into the outcomes list.
    const QString next = fx.capturePicture(QStringLiteral("next.jpg"));
    QCOMPARE(capture(flow, next), PersonEditFlow::Taken);
    QCOMPARE(library.extractedFrom, (QStringList{older, next}));
}

// The editor goes while a capture is decoded: its decode answers nobody.
void tst_PersonEditFlow::flowGoneDuringDecode()
{
    PersonFixture fx;
    FakePersonLibrary library;
    const QString picture = fx.capturePicture();
    HeldPictureReads reads(PictureLoader::shared(), picture);
    // Declared outside the block below, so that a callback arriving too late would still write to
    // a living variable and be noticed.
    bool told = false;
    {
        PersonEditFlow flow(fx.store, &library, fx.photos());
        flow.setCaptureDone([&told](PersonEditFlow::Capture) { told = true; });
        flow.toggleCapture();
        QCOMPARE(flow.takeCapture(LogicCode::ItemAlarm, AlarmType::FaceCapture, picture), PersonEditFlow::Decoding);
        // Leaving the block destroys the flow. Since the worker has entered the read and is held
        // there, this surely happens in the middle of a decode.
        QVERIFY(reads.started.tryAcquire(1, 30000));
    }
    // The read is let go only after the flow is gone. The drain that follows then gives a late
    // result every chance to show up.
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!told);
    // The extraction would have come after the decode, so with the flow gone the library is not
    // called.
    QCOMPARE(library.extractCalls, 0);
}

void tst_PersonEditFlow::saveStoresPhotoRowAndSendsOnce()
{
    PersonFixture fx;
    FakePersonLibrary library;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    flow.setOrganisation(3);
    flow.toggleCapture();
    const QString picture = fx.capturePicture();
    QCOMPARE(capture(flow, picture), PersonEditFlow::Taken);
    // The capture folder may be cleaned before the save: the photo comes
    // from the picture held since the capture.
    QVERIFY(QFile::remove(picture));
    QString message;
    QCOMPARE(flow.save(fullForm(), &message), PersonEditFlow::Saved);
    QCOMPARE(message, QStringLiteral("Add Successfull!"));

    // The store is new, so the first person gets id 1, and the photo's path follows from that id.
    const QString photo = fx.photos().pathOf(1);
    QVERIFY(QFileInfo(photo).isFile());
    // Masks out all but the read rights of group and others and expects nothing to remain, so the
    // photo folder is closed to other users of the machine.
    QCOMPARE(QFileInfo(fx.photos().folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    std::unique_ptr<PersonDBInfo> stored(new PersonDBInfo);
    QVERIFY(fx.store->getPersonById(*stored, 1));
    QCOMPARE(QString::fromUtf8(stored->name), QStringLiteral("Ann Lee"));
    QCOMPARE(stored->org, 3);
    QCOMPARE(stored->sex, 1);
    QCOMPARE(stored->type, 2);
    // The row must name the very file that was written, as this is how the photo is found again.
    QCOMPARE(QString::fromUtf8(stored->picturePath), photo);

    QCOMPARE(int(library.added.size()), 1);
    // Each recorded request is a pair of the person's id and the feature copy handed over with it.
    QCOMPARE(library.added[0].first, 1);
    float *copy = library.added[0].second;
    QVERIFY(copy);
    // Index 7 is the eighth word, which holds 8, so the copy carries the feature's content and is
    // not just an allocated block.
    QCOMPARE(copy[7], 8.0f);
    // The copy outlives save() because the library goes on using it until its answer comes. Until
    // then it is counted as outstanding.
    QCOMPARE(FeatureCopies::outstanding(), 1);
    // Freed once; a second listener of the same answer frees nothing.
    QVERIFY(answer903(copy));
    // The pointer now refers to freed memory. It is passed on just to be looked up and must not be
    // read through.
    QVERIFY(!answer903(copy));
    QCOMPARE(FeatureCopies::outstanding(), 0);
}

void tst_PersonEditFlow::failedSaveSendsNothing_data()
{
    QTest::addColumn<bool>("photoFails");
    QTest::newRow("photo cannot be written") << true;
    QTest::newRow("insert fails") << false;
}

void tst_PersonEditFlow::failedSaveSendsNothing()
{
    QFETCH(bool, photoFails);
    PersonFixture fx;
    FakePersonLibrary library;
    // A file where the photo folder should be: nothing can be written below.
    const QString blocked = QDir(fx.dir.path()).filePath(QStringLiteral("blocked"));
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(blocked).open(QIODevice::WriteOnly);
    PersonEditFlow flow(fx.store, &library, photoFails ? PersonPhotos(blocked) : fx.photos());
    flow.setOrganisation(3);
    flow.toggleCapture();
    // Taking a capture needs neither the photo folder nor the table, so both rows get this far and
    // fail in save().
    QCOMPARE(capture(flow, fx.capturePicture()), PersonEditFlow::Taken);
    // The table is dropped after the capture and before the save. The photo can be written in this
    // row, so the failing insert has to take it away again.
    if (!photoFails)
        QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor"))).exec(QStringLiteral("drop table table_person"));
    QString message;
    // The two failures have results of their own, so a caller can tell which step stopped the
    // save.
    QCOMPARE(flow.save(fullForm(), &message), photoFails ? PersonEditFlow::PhotoFailed : PersonEditFlow::InsertFailed);
    QVERIFY(!message.isEmpty());
    // With no request sent there will be no answer, and so nothing that would free a feature copy.
    QVERIFY(library.added.empty());
    // No photo is left behind for a person that was not stored.
    QVERIFY(!QFileInfo::exists(fx.photos().pathOf(1)));
    // The form is kept for another try.
    QVERIFY(flow.hasFeature());
}

void tst_PersonEditFlow::saveAndContinueNeedsANewCapture()
{
    PersonFixture fx;
    FakePersonLibrary library;
    PersonEditFlow flow(fx.store, &library, fx.photos());
    // People on the black list need no organisation, which is why none is set in this test.
    flow.setBlack(true);
    flow.toggleCapture();
    QCOMPARE(capture(flow, fx.capturePicture()), PersonEditFlow::Taken);
    // The message is optional: a null pointer is accepted when the caller does not want the text.
    QCOMPARE(flow.save(fullForm(), nullptr), PersonEditFlow::Saved);
    flow.resetForNext();
    QCOMPARE(flow.organisation(), -1);
    // The organisation is unset as well, yet the missing feature is what gets reported. The black
    // list flag therefore survives resetForNext(), or the organisation would be refused first.
    QCOMPARE(flow.validate(fullForm()), QStringLiteral("Feature is empty!"));
    flow.toggleCapture();
    QCOMPARE(capture(flow, fx.capturePicture()), PersonEditFlow::Taken);
    QCOMPARE(flow.save(fullForm(), nullptr), PersonEditFlow::Saved);
    // The second save adds a new person with id 2 and does not overwrite the first.
    QCOMPARE(library.added.back().first, 2);
    // Both saves left a copy outstanding. Answering each one frees it and proves that the two
    // requests did not share a copy.
    for (const auto &sent : library.added)
        QVERIFY(answer903(sent.second));
}

// Supplies main() with the application object that the event loop and the queued results need. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_PersonEditFlow)
#include "tst_PersonEditFlow.moc"
