// The visitor desk's windows offscreen: what the registration page shows for
// a capture and for each kind of answer, the settings that switch it off or
// hide the decision, the panels' own rules (capture column, photo size,
// person details), the manual-pass and refusal dialogs, and the desk window.
#include "ApplicationLook.h"
#include "NoticeView.h"
#include "AccessDialog.h"
#include "HeldPictureReads.h"
#include "AccessOperatorWidget.h"
#include "Label.h"
#include "AccessRegisterWidget.h"
#include "AlarmNoticeView.h"
#include "CCommon.h"
#include "LateMatchAnswers.h"
#include "MatchResultWidget.h"
#include "MessageCenter.h"
#include "PersonalInfoWidget.h"
#include "PictureLoader.h"
#include "RefuseAccessWidget.h"
#include "RegisterIcon.h"
#include "ShownPicture.h"
#include "VisitorCaptureWidget.h"
#include "VisitorCtrlBar.h"
#include "VisitorDeskSupport.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterListWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "VmsResources.h"
#include "../MainFrameModule/ClippedTexts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

// A face-capture alarm naming its picture, as the alarm road hands it over
// (several in one batch come one after the other, their decodes under way).
void handCapture(VisitorRegisterWidget &page, const QString &picture, int type = AlarmType::FaceCapture,
                 const QString &takenAt = QString(), int device = 12)
{
    DEVICENOTICE n;
    n.code = LogicCode::ItemAlarm;
    n.subCode = type;
    n.deviceId = QString::number(device);
    n.text = picture;
    n.timeText = takenAt;
    page.dispatchMessage(&n);
}

// The same, once its picture is decoded (and its match request sent).
void showCapture(VisitorRegisterWidget &page, const QString &picture, int type = AlarmType::FaceCapture,
                 const QString &takenAt = QString(), int device = 12)
{
    handCapture(page, picture, type, takenAt, device);
    QTRY_VERIFY(!page.flow().decoding());
}

// Pixels of the label's text drawn red and drawn green.
QPair<int, int> redAndGreenText(QLabel *label)
{
    const QImage img = label->grab().toImage();
    int red = 0, green = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > c.green() + 80 && c.red() > c.blue() + 80)
                ++red;
            else if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                ++green;
        }
    }
    return qMakePair(red, green);
}

// The entries the list's pop-up shows cut.
QStringList cutInPopup(QComboBox *box)
{
    box->showPopup();
    QAbstractItemView *list = box->view();
    QStringList cut;
    for (int i = 0; i < box->count(); ++i) {
        if (list->sizeHintForIndex(list->model()->index(i, 0)).width() > list->viewport()->width())
            cut << box->itemText(i);
    }
    box->hidePopup();
    return cut;
}

// The centre of a picture is near a colour (JPEG moves the colours a little).
bool centreIs(const QPixmap &pixmap, const QColor &colour)
{
    const QImage image = pixmap.toImage();
    if (image.isNull())
        return false;
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
           && qAbs(c.blue() - colour.blue()) < 24;
}

} // namespace

class tst_VisitorDeskPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersShown_data();
    void answersShown();
    void failedVisitShown();
    void captureShownBesideItsOwnResult();
    void verdictStaysWithItsCapture();
    void capturesLabelledWithTheirOwnTime();
    void operatorDecisionsReachTheLog();
    void decisionActsOnVisitorShownAtPress_data();
    void decisionActsOnVisitorShownAtPress();
    void unknownFaceAfterGuestShowsNoPhoto();
    void newerVisitorsPhotoWinsOverSlowerDecode();
    void newerCaptureWinsOverSlowerDecode();
    void laterCaptureWaitsForSlowerDecode_data();
    void laterCaptureWaitsForSlowerDecode();
    void pageGoneDuringDecode();
    void answerAfterThePageWentIsFreed();
    void layoutSwitchesPageOff_data();
    void layoutSwitchesPageOff();
    void passTip_data();
    void passTip();
    void manualRelease_data();
    void manualRelease();
    void doorsCloseInTurn();
    void captureColumnKeepsTwenty();
    void photoFollowsPanelWidth_data();
    void photoFollowsPanelWidth();
    void personDetails_data();
    void personDetails();
    void manualPassDialog();
    void refusalDialog();
    void dialogsOpenOverTheirWindow();
    void reasonListsFitTheirEntries();
    void deskWindow();

private:
    std::unique_ptr<VisitorRegisterWidget> page(int layout = VisitorRegisterWidget::DeskLayout, int passTip = 0);
    // The page's last request answered with the candidates.
    void answer(VisitorRegisterWidget &page, const std::vector<int> &ids, const std::vector<int> &similarities,
                int device = 12);

    std::unique_ptr<PersonFixture> m_fx;
    FakePersonLibrary m_features;
    FakeVisitorDesk m_port;
    ManualClock m_clock;
};

void tst_VisitorDeskPages::init()
{
    m_fx.reset(new PersonFixture);
    m_features = FakePersonLibrary();
    m_port = FakeVisitorDesk();
    QCOMPARE(m_fx->addPerson(1, "Ann Lee", true), 1);
    QCOMPARE(m_fx->addPerson(-1, "Eve", true), 2);
}

void tst_VisitorDeskPages::cleanup()
{
    m_fx.reset();
}

std::unique_ptr<VisitorRegisterWidget> tst_VisitorDeskPages::page(int layout, int passTip)
{
    VisitorRegisterWidget::Parts parts;
    parts.features = &m_features;
    parts.desk = &m_port;
    parts.clock = [this] { return m_clock(); };
    parts.sysLayout = layout;
    parts.passTip = passTip;
    return std::unique_ptr<VisitorRegisterWidget>(new VisitorRegisterWidget(nullptr, parts));
}

void tst_VisitorDeskPages::answer(VisitorRegisterWidget &page, const std::vector<int> &ids,
                                  const std::vector<int> &similarities, int device)
{
    QVERIFY(!m_port.requests.empty());
    MatchAnswer a(m_port.requests.back(), int(ids.size()), ids, similarities, device);
    page.receiveSignalSlot(NoticeView(*a.n));
}

void tst_VisitorDeskPages::answersShown_data()
{
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QVector<int>>("similarities");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("tip");
    QTest::newRow("guest") << QVector<int>{1} << QVector<int>{93} << "Ann Lee" << "similarity:%93"
                           << "Audit through, please release!";
    // In the one green of every verdict: the words tell them apart.
    QTest::newRow("black-listed") << QVector<int>{2} << QVector<int>{95} << "Eve" << "similarity:%95" << "BLACK!";
    QTest::newRow("too far") << QVector<int>{1} << QVector<int>{80} << "" << "" << "No record was found!";
    QTest::newRow("nobody") << QVector<int>{} << QVector<int>{} << "" << "" << "No pass,please manually release!";
}

void tst_VisitorDeskPages::answersShown()
{
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<int>, similarities);
    QFETCH(QString, name);
    QFETCH(QString, memo);
    QFETCH(QString, tip);
    auto p = page();
    p->resize(1200, 800);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    showCapture(*p, m_fx->capturePicture());
    QVERIFY(p->capturePanel()->infoText().endsWith(QStringLiteral(" Type:Go out")));
    QCOMPARE(p->captureList()->entries().size(), 1);
    answer(*p, std::vector<int>(ids.cbegin(), ids.cend()),
           std::vector<int>(similarities.cbegin(), similarities.cend()));
    QCOMPARE(p->matchPanel()->info()->nameText(), name);
    QCOMPARE(p->matchPanel()->info()->memoText(), memo);
    QCOMPARE(p->matchPanel()->passTipLabel()->text(), tip);
    QCOMPARE(p->statusText(), QString());
    const QPair<int, int> drawn = redAndGreenText(p->matchPanel()->passTipLabel());
    QVERIFY2(drawn.second > 0 && drawn.first == 0,
             qPrintable(QStringLiteral("red %1, green %2").arg(drawn.first).arg(drawn.second)));
}

void tst_VisitorDeskPages::failedVisitShown()
{
    QSqlQuery refuse(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(refuse.exec(QStringLiteral("create trigger refuse before insert on vistorInfoTable "
                                       "begin select raise(fail, 'disk full'); end")));
    auto p = page();
    showCapture(*p, m_fx->capturePicture());
    answer(*p, {1}, {93});
    QCOMPARE(p->statusText(), QStringLiteral("The visit could not be recorded."));
    QCOMPARE(m_port.switches, QStringList{"12:1:on"});  // the door decision stands
}

// A guest's face and a capture without a face in one dispatch: both are
// listed, the guest's, first, is matched and recorded, and the capture panel
// keeps the face whose result it shows beside it, also when a later face is
// only listed.
void tst_VisitorDeskPages::captureShownBesideItsOwnResult()
{
    auto p = page();
    const QString guest = writePicture(m_fx->dir.filePath(QStringLiteral("guest.png")), Qt::red);
    const QString faceless = writePicture(m_fx->dir.filePath(QStringLiteral("faceless.png")), Qt::darkBlue);
    const QString next = writePicture(m_fx->dir.filePath(QStringLiteral("next.png")), Qt::green);
    m_features.faceless << faceless;

    handCapture(*p, guest);
    showCapture(*p, faceless);
    QCOMPARE(p->captureList()->entries().size(), 2);
    QCOMPARE(int(m_port.requests.size()), 1);
    QCOMPARE(m_features.extractedFrom, QStringList{guest});
    // A face while the answer is awaited is only listed.
    showCapture(*p, next);
    QCOMPARE(p->captureList()->entries().size(), 3);
    QCOMPARE(int(m_port.requests.size()), 1);
    answer(*p, {1}, {93});
    QCOMPARE(p->matchPanel()->info()->nameText(), QStringLiteral("Ann Lee"));
    QTRY_VERIFY(centreIs(p->capturePanel()->picture(), Qt::red));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select name from vistorInfoTable")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Ann Lee"));
    QVERIFY(!q.next());

    // The next face matched replaces it; its result is not the last one's.
    showCapture(*p, next);
    QCOMPARE(int(m_port.requests.size()), 2);
    QTRY_VERIFY(centreIs(p->capturePanel()->picture(), Qt::green));
    QCOMPARE(p->matchPanel()->info()->nameText(), QString());
    QCOMPARE(p->matchPanel()->passTipLabel()->text(), QString());
    answer(*p, {}, {});
    m_clock.ms += 2000;
    p->TurnOff();
}

// A guest's verdict stays beside the guest's capture while captures that are
// not sent for matching (no face in them) come: they are only listed. The
// next capture sent for matching replaces both.
void tst_VisitorDeskPages::verdictStaysWithItsCapture()
{
    auto p = page();
    p->resize(1200, 800);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    const QString guest = writePicture(m_fx->dir.filePath(QStringLiteral("guest.png")), Qt::red);
    const QString faceless = writePicture(m_fx->dir.filePath(QStringLiteral("faceless.png")), Qt::darkBlue);
    const QString next = writePicture(m_fx->dir.filePath(QStringLiteral("next.png")), Qt::green);
    m_features.faceless << faceless;
    QLabel *tip = p->matchPanel()->passTipLabel();
    showCapture(*p, guest, AlarmType::FaceCapture, QStringLiteral("2025-02-01 09:05:00"));
    answer(*p, {1}, {93});
    QCOMPARE(tip->text(), QStringLiteral("Audit through, please release!"));

    m_clock.ms += 3000;
    showCapture(*p, faceless, AlarmType::FaceCapture, QStringLiteral("2025-02-01 09:05:03"));
    QCOMPARE(p->captureList()->entries().size(), 2);
    QCOMPARE(int(m_port.requests.size()), 1);
    QCOMPARE(tip->text(), QStringLiteral("Audit through, please release!"));
    QVERIFY(redAndGreenText(tip).second > 0);
    QCOMPARE(p->matchPanel()->info()->nameText(), QStringLiteral("Ann Lee"));
    QCOMPARE(p->capturePanel()->infoText(), QStringLiteral("Time:2025:02:01:09:05:00 Type:Go out"));
    QTRY_VERIFY(!p->capturePanel()->pictureLoad()->isLoading());
    QVERIFY(centreIs(p->capturePanel()->picture(), Qt::red));

    showCapture(*p, next, AlarmType::FaceCapture, QStringLiteral("2025-02-01 09:05:04"));
    QCOMPARE(int(m_port.requests.size()), 2);
    QCOMPARE(p->capturePanel()->infoText(), QStringLiteral("Time:2025:02:01:09:05:04 Type:Go out"));
    QTRY_VERIFY(centreIs(p->capturePanel()->picture(), Qt::green));
    QCOMPARE(tip->text(), QString());
    QCOMPARE(redAndGreenText(tip).second, 0);
    QCOMPARE(p->matchPanel()->info()->nameText(), QString());
    answer(*p, {}, {});
    m_clock.ms += 2000;
    p->TurnOff();
}

// Captures handed over in one batch (as after the start) each carry the
// time their picture was taken; one without a readable time gets the desk's.
void tst_VisitorDeskPages::capturesLabelledWithTheirOwnTime()
{
    auto p = page();
    const QString picture = m_fx->capturePicture();
    handCapture(*p, picture, AlarmType::FaceCapture, QStringLiteral("2025-02-01 08:59:40"));
    handCapture(*p, picture, AlarmType::FaceCapture, QStringLiteral("2025-02-01 09:01:15"));
    showCapture(*p, picture, AlarmType::FaceCapture, QStringLiteral("garbled"));
    const QString desk = QDateTime::fromMSecsSinceEpoch(m_clock.ms).toString(QStringLiteral("yyyy:MM:dd:HH:mm:ss"));
    QStringList captions;
    for (const RegisterIcon *icon : p->captureList()->entries())
        captions << icon->caption();
    QCOMPARE(captions, (QStringList{"Time:2025:02:01:08:59:40", "Time:2025:02:01:09:01:15", "Time:" + desk}));
    // The panel shows the first, whose answer is awaited; the others are only listed.
    QCOMPARE(p->capturePanel()->infoText(), QStringLiteral("Time:2025:02:01:08:59:40 Type:Go out"));
    QCOMPARE(int(m_port.requests.size()), 1);
    answer(*p, {}, {});
}

// "Manual release" and "Refuse to pass" write the visit log, with what the
// dialogs were given.
void tst_VisitorDeskPages::operatorDecisionsReachTheLog()
{
    auto p = page();
    showCapture(*p, m_fx->capturePicture());
    answer(*p, {2}, {95});
    QSqlQuery clear(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(clear.exec(QStringLiteral("delete from vistorInfoTable")));
    AccessOperatorWidget *buttons = p->decisionButtons();
    buttons->refuseDialog()->reasonEdit()->setPlainText(QStringLiteral("black list"));
    buttons->refuseDialog()->okSlot();
    buttons->passDialog()->reasonBox()->setCurrentIndex(ManualPass::OutsideVisitor);
    buttons->passDialog()->visitorEdit()->setText(QStringLiteral("Bob"));
    buttons->passDialog()->okSlot();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select name, passReason, visitReason from vistorInfoTable order by id")));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(rows, (QStringList{"Eve|4|black list", "Bob|3|"}));
    QCOMPARE(m_port.switches, QStringList{"12:1:on"});
    m_clock.ms += 2000;
    p->TurnOff();
}

void tst_VisitorDeskPages::decisionActsOnVisitorShownAtPress_data()
{
    QTest::addColumn<QVector<int>>("shownIds");  // the answer shown when the button is pressed (1 a guest)
    QTest::addColumn<QVector<int>>("laterIds");  // the answer of a capture of device 13 while the dialog is open
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("row");            // name|passReason|visitReason of the operator's row
    QTest::addColumn<QStringList>("switches");
    QTest::newRow("refusing the unknown face, a guest comes")
        << QVector<int>{9} << QVector<int>{1} << true << "|4|no appointment" << QStringList{"13:1:on"};
    QTest::newRow("refusing the guest, an unknown face comes")
        << QVector<int>{1} << QVector<int>{9} << true << "Ann Lee|4|no appointment" << QStringList{"12:1:on"};
    QTest::newRow("letting the unknown face in, a guest comes")
        << QVector<int>{9} << QVector<int>{1} << false << "|2|" << QStringList{"13:1:on", "12:1:on"};
    QTest::newRow("letting the guest in, an unknown face comes")
        << QVector<int>{1} << QVector<int>{9} << false << "Ann Lee|2|" << QStringList{"12:1:on", "12:1:on"};
}

// A decision is taken on the visitor shown when its button was pressed,
// whatever captures and answers come while its dialog is open.
void tst_VisitorDeskPages::decisionActsOnVisitorShownAtPress()
{
    QFETCH(QVector<int>, shownIds);
    QFETCH(QVector<int>, laterIds);
    QFETCH(bool, refuse);
    QFETCH(QString, row);
    QFETCH(QStringList, switches);
    auto p = page();
    showCapture(*p, m_fx->capturePicture());
    answer(*p, std::vector<int>(shownIds.cbegin(), shownIds.cend()), std::vector<int>(size_t(shownIds.size()), 93));
    AccessOperatorWidget *buttons = p->decisionButtons();
    (refuse ? buttons->rejectButton() : buttons->releaseButton())->click();
    showCapture(*p, m_fx->capturePicture(), AlarmType::FaceCapture, QString(), 13);
    answer(*p, std::vector<int>(laterIds.cbegin(), laterIds.cend()), std::vector<int>(size_t(laterIds.size()), 93), 13);
    QSqlQuery clear(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(clear.exec(QStringLiteral("delete from vistorInfoTable")));
    if (refuse) {
        buttons->refuseDialog()->reasonEdit()->setPlainText(QStringLiteral("no appointment"));
        buttons->refuseDialog()->okButton()->click();
    } else {
        buttons->passDialog()->okButton()->click();
    }
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select name, passReason, visitReason from vistorInfoTable")));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(rows, QStringList{row});
    QCOMPARE(m_port.switches, switches);
    m_clock.ms += 2000;
    p->TurnOff();
}

// An unknown face after a guest's shows the desk's picture beside "No record
// was found!", not the guest's photo.
void tst_VisitorDeskPages::unknownFaceAfterGuestShowsNoPhoto()
{
    initResources();
    auto p = page();
    p->resize(1200, 800);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    const auto deskPicture = [](const QSize &size) {
        return QPixmap(QStringLiteral(":/vistor/match"))
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .toImage();
    };
    showCapture(*p, m_fx->capturePicture());
    answer(*p, {1}, {93});
    QTRY_VERIFY(!p->matchPanel()->photoLoad()->isLoading());
    const QImage guest = p->matchPanel()->shownPhoto().toImage();
    QVERIFY(!guest.isNull());
    QVERIFY(guest != deskPicture(guest.size()));
    for (const QVector<int> &ids : {QVector<int>{9}, QVector<int>{}}) {
        showCapture(*p, m_fx->capturePicture());
        answer(*p, std::vector<int>(ids.cbegin(), ids.cend()), std::vector<int>(size_t(ids.size()), 93));
        const QImage shown = p->matchPanel()->shownPhoto().toImage();
        QCOMPARE(shown, deskPicture(shown.size()));
    }
}

// A guest's photo is still being decoded when the next visitor, a black-list
// person, is matched: the GUI thread serves on, a placeholder shows, and the
// guest's photo, decoded last, never replaces the newer visitor's.
void tst_VisitorDeskPages::newerVisitorsPhotoWinsOverSlowerDecode()
{
    initResources();
    std::unique_ptr<PersonDBInfo> person(new PersonDBInfo);
    QVERIFY(m_fx->store->getPersonById(*person, 1));
    const QString guestPhoto = writePicture(QString::fromUtf8(person->picturePath), Qt::red);
    QVERIFY(m_fx->store->getPersonById(*person, 2));
    QVERIFY(!writePicture(QString::fromUtf8(person->picturePath), Qt::blue).isEmpty());
    QVERIFY(!guestPhoto.isEmpty());
    HeldPictureReads reads(PictureLoader::shared(), guestPhoto);
    auto p = page();
    p->resize(1200, 800);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    MatchResultWidget *panel = p->matchPanel();

    showCapture(*p, m_fx->capturePicture());
    answer(*p, {1}, {93});
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(panel->photoLoad()->isLoading());
    QCOMPARE(panel->shownPhoto().toImage(), ShownPicture::placeholder(panel->photoSize()).toImage());
    QCOMPARE(panel->info()->nameText(), QStringLiteral("Ann Lee"));

    showCapture(*p, m_fx->capturePicture());
    answer(*p, {2}, {95});
    QTRY_VERIFY(centreIs(panel->shownPhoto(), Qt::blue));
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(centreIs(panel->shownPhoto(), Qt::blue));
    QCOMPARE(panel->info()->nameText(), QStringLiteral("Eve"));
    QCOMPARE(panel->passTipLabel()->text(), QStringLiteral("BLACK!"));
    const int side = qMax(200, panel->width() / 4);
    QCOMPARE(panel->photoSize(), QSize(side, side * 3 / 4));
}

// The same for the capture panel: an earlier capture decoded last leaves the
// newer one shown, and a placeholder stands in while a capture is decoded.
void tst_VisitorDeskPages::newerCaptureWinsOverSlowerDecode()
{
    const QString slow = writePicture(m_fx->dir.filePath(QStringLiteral("slow.png")), Qt::red);
    const QString newer = writePicture(m_fx->dir.filePath(QStringLiteral("newer.png")), Qt::blue);
    HeldPictureReads reads(PictureLoader::shared(), slow);
    VisitorCaptureWidget panel;
    panel.setCaptureFile(slow);
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(panel.pictureLoad()->isLoading());
    QCOMPARE(panel.shownPicture().toImage(), ShownPicture::placeholder(QSize(300, 225)).toImage());
    panel.setCaptureFile(newer);
    QTRY_VERIFY(centreIs(panel.shownPicture(), Qt::blue));
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(centreIs(panel.shownPicture(), Qt::blue));
    QVERIFY(centreIs(panel.picture(), Qt::blue));
}

void tst_VisitorDeskPages::laterCaptureWaitsForSlowerDecode_data()
{
    QTest::addColumn<bool>("slowHasFace");
    QTest::newRow("the slow capture has a face") << true;
    QTest::newRow("the slow capture has none") << false;
}

// The page's match of a capture waits for its whole picture, decoded on a
// worker: a capture of another device meanwhile waits for it. It is taken
// only when the slow one yields no feature; the capture matched is the one
// shown and its device the one released.
void tst_VisitorDeskPages::laterCaptureWaitsForSlowerDecode()
{
    QFETCH(bool, slowHasFace);
    const QString slow = writePicture(m_fx->dir.filePath(QStringLiteral("slow.png")), Qt::red);
    const QString later = writePicture(m_fx->dir.filePath(QStringLiteral("later.png")), Qt::blue);
    if (!slowHasFace)
        m_features.faceless << slow;
    HeldPictureReads reads(PictureLoader::shared(), slow, HeldPictureReads::WholeOnly);
    auto p = page();
    handCapture(*p, slow);
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(p->flow().decoding());
    handCapture(*p, later, AlarmType::FaceCapture, QString(), 13);
    QCOMPARE(p->captureList()->entries().size(), 2);
    // Neither is shown before it is sent for matching.
    QCOMPARE(p->flow().shownVisitor().device, 0);
    QVERIFY(!centreIs(p->capturePanel()->picture(), Qt::red));
    QVERIFY(m_port.requests.empty());

    reads.release.release();
    QTRY_VERIFY(!p->flow().decoding());
    const int device = slowHasFace ? 12 : 13;
    const QColor shown = slowHasFace ? Qt::red : Qt::blue;
    QCOMPARE(int(m_port.requests.size()), 1);
    QCOMPARE(m_features.extractedFrom, (slowHasFace ? QStringList{slow} : QStringList{slow, later}));
    QCOMPARE(p->flow().shownVisitor().device, device);
    QTRY_VERIFY(centreIs(p->capturePanel()->picture(), shown));
    answer(*p, {1}, {93}, device);
    QCOMPARE(p->matchPanel()->info()->nameText(), QStringLiteral("Ann Lee"));
    QCOMPARE(m_port.switches, QStringList{QStringLiteral("%1:1:on").arg(device)});
    QCOMPARE(reads.guiThreadReads.load(), 0);
    m_clock.ms += 2000;
    p->TurnOff();
}

// The page goes while a capture is decoded: nothing answers it.
void tst_VisitorDeskPages::pageGoneDuringDecode()
{
    const QString picture = m_fx->capturePicture();
    HeldPictureReads reads(PictureLoader::shared(), picture);
    auto p = page();
    handCapture(*p, picture);
    QVERIFY(reads.started.tryAcquire(1, 30000));
    p.reset();
    reads.release.release(2);
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(m_features.extractCalls, 0);
    QVERIFY(m_port.requests.empty());
    QCOMPARE(reads.guiThreadReads.load(), 0);
}

// The desk closes while its answer is awaited: the answer the bridge
// broadcasts after all still has its blocks freed (else LeakSanitizer
// reports them).
void tst_VisitorDeskPages::answerAfterThePageWentIsFreed()
{
    const int before = LateMatchAnswers::outstanding();
    auto p = page();
    showCapture(*p, m_fx->capturePicture());
    QCOMPARE(m_port.requests.size(), size_t(1));
    p.reset();
    QCOMPARE(LateMatchAnswers::outstanding(), before + 1);
    MatchAnswer late(m_port.requests.back(), 1, {1}, {99});
    emit CCommon::instance()->signalDeviceNotice(late.n);
    QCOMPARE(LateMatchAnswers::outstanding(), before);
    QVERIFY(m_port.switches.isEmpty());
}

void tst_VisitorDeskPages::layoutSwitchesPageOff_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("listens");
    QTest::addColumn<int>("requests");
    QTest::newRow("desk") << 1 << true << 1;
    QTest::newRow("off") << 0 << false << 0;
    QTest::newRow("face match") << 2 << false << 1;  // not a listener, though a capture handed over is matched
}

void tst_VisitorDeskPages::layoutSwitchesPageOff()
{
    QFETCH(int, layout);
    QFETCH(bool, listens);
    QFETCH(int, requests);
    const int before = MessageCenter::instance()->listenerCount();
    auto p = page(layout);
    QCOMPARE(MessageCenter::instance()->listenerCount() - before, listens ? 1 : 0);
    showCapture(*p, m_fx->capturePicture());
    showCapture(*p, m_fx->capturePicture(), AlarmType::VideoLost);  // not a face
    QCOMPARE(int(m_port.requests.size()), requests);
    QCOMPARE(p->captureList()->entries().size(), requests);
    if (requests)
        answer(*p, {}, {});  // hands the feature back
}

void tst_VisitorDeskPages::passTip_data()
{
    QTest::addColumn<int>("passTip");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0 shows") << 0 << true;
    QTest::newRow("1 hides") << 1 << false;
    QTest::newRow("2 shows") << 2 << true;
}

void tst_VisitorDeskPages::passTip()
{
    QFETCH(int, passTip);
    QFETCH(bool, shown);
    auto p = page(VisitorRegisterWidget::DeskLayout, passTip);
    p->show();
    QCOMPARE(p->decisionButtons()->isVisible(), shown);
    QCOMPARE(p->matchPanel()->passTipLabel()->isVisible(), shown);
}

void tst_VisitorDeskPages::manualRelease_data()
{
    QTest::addColumn<int>("door");
    QTest::addColumn<bool>("captured");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("complaint");
    QTest::newRow("door device") << 7 << false << QStringList{"7:1:on"} << false;
    QTest::newRow("the capture's device") << 0 << true << QStringList{"12:1:on"} << false;
    QTest::newRow("nothing to open") << 0 << false << QStringList() << true;
}

void tst_VisitorDeskPages::manualRelease()
{
    QFETCH(int, door);
    QFETCH(bool, captured);
    QFETCH(QStringList, switches);
    QFETCH(bool, complaint);
    auto p = page();
    p->flow().setDoorDevice(door);
    if (captured) {
        showCapture(*p, m_fx->capturePicture());
        answer(*p, {}, {});
    }
    p->decisionButtons()->passDialog()->okSlot();
    QCOMPARE(m_port.switches, switches);
    QCOMPARE(!p->statusText().isEmpty(), complaint);
    m_clock.ms += 2000;
    p->TurnOff();
    QCOMPARE(m_port.switches.size(), switches.size() * 2);
}

// Two doors released a second apart: each goes off its full time after its
// own release, the first first, and the page's timer runs to the next close.
void tst_VisitorDeskPages::doorsCloseInTurn()
{
    auto p = page();
    const qint64 start = m_clock.ms;
    showCapture(*p, m_fx->capturePicture(), AlarmType::FaceCapture, QString(), 12);
    answer(*p, {1}, {93}, 12);
    m_clock.ms = start + 1000;
    showCapture(*p, m_fx->capturePicture(), AlarmType::FaceCapture, QString(), 13);
    answer(*p, {1}, {93}, 13);
    QCOMPARE(m_port.switches, (QStringList{"12:1:on", "13:1:on"}));
    const QTimer *timer = p->doorTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    m_clock.ms = start + 2000;
    p->TurnOff();
    QCOMPARE(m_port.switches, (QStringList{"12:1:on", "13:1:on", "12:1:off"}));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    m_clock.ms = start + 3000;
    p->TurnOff();
    QCOMPARE(m_port.switches, (QStringList{"12:1:on", "13:1:on", "12:1:off", "13:1:off"}));
    QVERIFY(!timer->isActive());
}

void tst_VisitorDeskPages::captureColumnKeepsTwenty()
{
    VisitorRegisterListWidget list;
    const QString picture = m_fx->capturePicture();
    for (int i = 1; i <= 21; ++i)
        list.addCaptureFile(QString::number(i), i == 21 ? m_fx->dir.filePath("missing.jpg") : picture);
    QCOMPARE(list.entries().size(), 20);
    QCOMPARE(list.entries().first()->caption(), QStringLiteral("Time:2"));
    QCOMPARE(list.entries().last()->caption(), QStringLiteral("Time:21"));
    QVERIFY(!list.entries().last()->hasPicture());
    QCOMPARE(list.entries()[1]->pos(), QPoint(6, 195));

    QTRY_VERIFY(list.entries().first()->hasPicture());

    VisitorCaptureWidget capture;
    capture.setCaptureFile(picture);
    QTRY_VERIFY(!capture.pictureLoad()->isLoading());
    const QImage shown = capture.picture().toImage();
    QCOMPARE(shown.size(), QSize(300, 225));
    capture.setCaptureFile(m_fx->dir.filePath("missing.jpg"));
    QCOMPARE(capture.picture().toImage(), shown);
}

void tst_VisitorDeskPages::photoFollowsPanelWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("photo");
    QTest::newRow("600") << 600 << QSize(200, 150);
    QTest::newRow("1200") << 1200 << QSize(300, 225);
}

void tst_VisitorDeskPages::photoFollowsPanelWidth()
{
    QFETCH(int, width);
    QFETCH(QSize, photo);
    MatchResultWidget panel(0);
    panel.setMinimumSize(0, 0);
    panel.resize(width, 600);
    panel.setRegisteredPicture(m_fx->capturePicture());
    QCOMPARE(panel.photoSize(), photo);  // the placeholder meanwhile
    QTRY_COMPARE(panel.photoLoad()->state(), ShownPicture::State::Shown);
    QCOMPARE(panel.photoSize(), photo);
    QVERIFY(centreIs(panel.shownPhoto(), QColor(200, 160, 120)));
}

void tst_VisitorDeskPages::personDetails_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sexText");
    QTest::addColumn<QString>("typeText");
    QTest::newRow("female with passport") << 1 << 2 << "Femal" << "Passport";
    QTest::newRow("male with licence") << 0 << 3 << "Male" << "License";
    QTest::newRow("unknown credential after another") << 0 << -1 << "Male" << "";
}

void tst_VisitorDeskPages::personDetails()
{
    QFETCH(int, sex);
    QFETCH(int, type);
    QFETCH(QString, sexText);
    QFETCH(QString, typeText);
    PersonalInfoWidget info;
    PersonDBInfo previous;
    previous.type = 3;
    info.setPerson(previous);
    PersonDBInfo p;
    p.sex = sex;
    p.type = type;
    Utf8Text::copy(p.name, sizeof p.name, QStringLiteral("Ann"));
    info.setPerson(p);
    QCOMPARE(info.sexText(), sexText);
    QCOMPARE(info.typeText(), typeText);
    info.clear();
    QCOMPARE(info.nameText() + info.typeText() + info.memoText(), QString());
}

void tst_VisitorDeskPages::manualPassDialog()
{
    AccessOperatorWidget buttons;
    AccessRegisterWidget *dialog = buttons.passDialog();
    QSignalSpy pass(&buttons, &AccessOperatorWidget::passSignal);
    buttons.releaseButton()->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    dialog->reasonBox()->setCurrentIndex(2);  // foreign visitor
    QVERIFY(dialog->visitorEdit()->isVisible());
    dialog->visitorEdit()->setText(QStringLiteral("Bob"));
    dialog->reasonBox()->setCurrentIndex(0);
    QVERIFY(!dialog->visitorEdit()->isVisible());
    QCOMPARE(dialog->visitorEdit()->text(), QStringLiteral("Bob"));  // kept until Ok or Cancel
    dialog->reasonBox()->setCurrentIndex(1);
    QVERIFY(dialog->memoWidgets().last()->isVisible());
    dialog->reasonBox()->setCurrentIndex(0);
    dialog->okButton()->click();  // "Select" still lets the visitor through
    QCOMPARE(pass.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->visitorEdit()->text(), QString());
    buttons.releaseButton()->click();
    dialog->cancelButton()->click();
    QCOMPARE(pass.count(), 1);
    dialog->hide();
}

void tst_VisitorDeskPages::refusalDialog()
{
    AccessOperatorWidget buttons;
    RefuseAccessWidget *dialog = buttons.refuseDialog();
    QSignalSpy refused(dialog, &RefuseAccessWidget::refuseSignal);
    buttons.rejectButton()->click();
    QVERIFY(dialog->isVisible());
    dialog->reasonEdit()->setPlainText(QStringLiteral("no appointment"));
    dialog->okButton()->click();
    QCOMPARE(refused.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->reasonEdit()->toPlainText(), QString());
}

// Each decision dialog opens in the middle of the desk's window, its whole
// title shown.
void tst_VisitorDeskPages::dialogsOpenOverTheirWindow()
{
    QWidget window;
    window.setGeometry(100, 60, 620, 460);  // on the screen, which is 800 by 600 offscreen
    auto *buttons = new AccessOperatorWidget(&window);
    buttons->setGeometry(0, 310, 620, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const struct
    {
        QPushButton *button;
        AccessDialog *dialog;
        QString title;
    } dialogs[] = {{buttons->releaseButton(), buttons->passDialog(), QStringLiteral("Manual pass register")},
                   {buttons->rejectButton(), buttons->refuseDialog(), QStringLiteral("Refuse Pass")}};
    for (const auto &d : dialogs) {
        d.button->click();
        QVERIFY(d.dialog->isVisible());
        const QPoint offset = d.dialog->frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        Label *title = d.dialog->titleLabel();
        QCOMPARE(title->tagText(), d.title);
        QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance(d.title) + 4);
        QVERIFY(title->geometry().right() < d.dialog->width());
        d.dialog->cancelButton()->click();
        QVERIFY(!d.dialog->isVisible());
    }
}

// The pass reasons of the manual-pass dialog and of the visit log are shown
// whole in English, in the field and in the pop-up ("Manual recognition"
// was cut).
void tst_VisitorDeskPages::reasonListsFitTheirEntries()
{
    // As the program shows them: in English, under its style sheet.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("vmsclient_en"), QCoreApplication::applicationDirPath() + "/language"));
    QCoreApplication::installTranslator(&english);
    initResources();
    const QFont plainFont = QApplication::font();
    QVERIFY(ApplicationLook::apply());
    const auto plain = qScopeGuard([plainFont] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(plainFont);
    });
    AccessRegisterWidget dialog;
    dialog.show();
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    log.resize(1200, 600);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(dialog.reasonBox()->itemText(1), QStringLiteral("Manual recognition"));
    // As wide as the box needs for its widest entry, and still 22 high once
    // everything posted after showing has run (a list sizing itself to its
    // entries came down to its hint's 19).
    QTest::qWait(300);
    QVERIFY(dialog.reasonBox()->width() >= dialog.reasonBox()->sizeHint().width());
    QCOMPARE(dialog.reasonBox()->geometry().topLeft(), QPoint(121, 55));
    QCOMPARE(dialog.reasonBox()->height(), 22);
    QVERIFY(dialog.reasonBox()->geometry().right() < dialog.width());
    QCOMPARE(log.typeBox()->itemText(1), QStringLiteral("Manual recognition"));
    QVERIFY(log.typeBox()->width() >= log.typeBox()->sizeHint().width());
    // Each entry chosen in turn shows whole in the field beside the arrow.
    QStringList cut;
    for (QComboBox *box : {static_cast<QComboBox *>(dialog.reasonBox()), static_cast<QComboBox *>(log.typeBox())}) {
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            cut << ClippedTexts::clipped(box);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QCOMPARE(cutInPopup(dialog.reasonBox()), QStringList());
    QCOMPARE(cutInPopup(log.typeBox()), QStringList());
}

void tst_VisitorDeskPages::deskWindow()
{
    int bars = 0;
    VisitorSystemWidget desk(nullptr, [&bars](QWidget *parent) {
        ++bars;
        return new QLabel(QStringLiteral("alarm bar"), parent);
    });
    QCOMPARE(bars, 1);
    QVERIFY(desk.alarmBar());
    QCOMPARE(desk.stack()->currentIndex(), 0);
    desk.logPage()->stopEdit()->setDateTime(QDateTime::currentDateTime().addDays(-3));
    desk.tabBar()->recordButton()->click();
    QCOMPARE(desk.stack()->currentIndex(), 1);
    QVERIFY(desk.logPage()->stopEdit()->dateTime().secsTo(QDateTime::currentDateTime()) < 5);
    desk.logPage()->stopEdit()->setDateTime(QDateTime::currentDateTime().addDays(-3));
    desk.tabBar()->registerButton()->click();  // leaving it keeps the time
    QVERIFY(desk.logPage()->stopEdit()->dateTime() < QDateTime::currentDateTime().addDays(-2));
    QVERIFY(!desk.isDetached());
    desk.detachFromMainWindow();
    QVERIFY(desk.isDetached());
    desk.attachToMainWindow();
    QVERIFY(!desk.isDetached());
}

QTEST_MAIN(tst_VisitorDeskPages)
#include "tst_VisitorDeskPages.moc"
