/*
 * Runs the settings pages (basic, file and version) and the tab window around them as real widgets
 * and checks what they show, ask, signal and write to config.ini. The tests that build a page
 * first make a SetupFixture, since the working directory, the GlobalDataCenter instance and the
 * message box hook are shared by the whole process. A typical test fills the file, builds the
 * page, changes fields, calls the save slot, then compares the file, the noted messages and the
 * count of restart signals. Tests with a _data partner run once per row, with the expected outcome
 * held in the row.
 */
#include "BasicDeviceWidget.h"
#include "BasicSettings.h"
#include "FileConfigWidget.h"
#include "FileSettings.h"
#include "FolderComboBox.h"
#include "GlobalDataCenter.h"
#include "ISoundPlayer.h"
#include "SystemSetupTabWidget.h"
#include "TabWidget.h"
#include "Theme.h"
#include "VersionWidget.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A private data folder as the working directory, with its config.ini, a
// WAV file and a text file; message boxes answer with `answer` and are noted.
struct SetupFixture
{
    // Declared first, so it is destroyed last: the destructor body has left the folder by the time
    // it is removed.
    QTemporaryDir dir;
    // Taken while the members are initialised, before the constructor body changes the working
    // directory.
    QString oldCwd = QDir::currentPath();
    QStringList messages;
    int answer = ZMessageBox::Yes;

    // The order matters: the directory is changed and the files are written first, then the old
    // GlobalDataCenter is dropped, so the next instance is created with this folder already
    // current. Without a config argument, config.ini exists but is empty.
    explicit SetupFixture(const QByteArray &config = QByteArray())
    {
        QDir::setCurrent(dir.path());
        writeFile(QStringLiteral("config.ini"), config);
        // The length is given because the bytes contain zeros; taken as a plain C string the data
        // would end after 5 bytes. The count is 4 for RIFF, 4 for the size, 4 for WAVE and 4 for
        // the "fmt " tag with its trailing space.
        writeFile(QStringLiteral("alarm.wav"), QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
        writeFile(QStringLiteral("notes.txt"), "not a sound at all");
        GlobalDataCenter::deleteInstance();
        GlobalDataCenter::instance()->setSoundPlayer(nullptr);
        // The hook holds a pointer to this fixture and reads the answer at each call, so a test
        // can switch from No to Yes between two saves.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    // The hook goes first because it points into this object. The working directory is put back
    // before the member destructors run, as some platforms will not remove a folder that is a
    // process's current one.
    ~SetupFixture()
    {
        ZMessageBox::setAnswerHook(nullptr);
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(oldCwd);
    }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    // Opening for writing truncates, so a second call replaces the old contents. QVERIFY returns
    // from this helper only: on failure the test is marked failed, but its body runs on.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives the raw bytes, so a test also notices reordered keys or changed line ends. A file that
    // cannot be opened reads as empty.
    QByteArray config() const
    {
        QFile f(path(QStringLiteral("config.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An absent key gives an invalid QVariant, which is how a test tells a key that was never
    // written from one with an empty value.
    QVariant key(const QString &name) const { return QSettings(path(QStringLiteral("config.ini")), QSettings::IniFormat).value(name); }
};

} // namespace

// Qt Test calls the private slots in the order of their declaration, and takes a slot ending in
// _data as the source of rows for the slot of the same name.
class tst_SystemSetup : public QObject
{
    Q_OBJECT

private slots:
    void basicCheck_data();
    void basicCheck();
    void refusedBasicSaveWritesNothing_data();
    void refusedBasicSaveWritesNothing();
    void basicSaveWritesAndRestarts();
    void storedSpaceLimitIsKept_data();
    void storedSpaceLimitIsKept();
    void comboWithoutSelectionKeepsStoredValue();
    void clockTicksOnlyWhileShown();
    void showingBasicPageWritesNothing();
    void storeFolderShownInItsBox_data();
    void storeFolderShownInItsBox();
    void fileCheck_data();
    void fileCheck();
    void fileDefaultsLieInDataFolder();
    void refusedFileSaveWritesNothing();
    void fileSaveMakesDefaultFolders();
    void setupWindowOpensOnFirstTab();
    void setupWindowPassesRequestsOn_data();
    void setupWindowPassesRequestsOn();
    void versionLine();
};

// The rows sit on the edges of the ranges: 0 and 299 days pass while -1 and 300 do not, and
// 2147483647, the largest 32-bit int, passes while one more is refused. A refused row has just one
// bad field, so the reported field is unambiguous.
void tst_SystemSetup::basicCheck_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("space");
    QTest::addColumn<int>("field");
    QTest::newRow("days 0") << "0" << "5" << int(BasicSettings::NoField);
    QTest::newRow("days 299") << "299" << "2147483647" << int(BasicSettings::NoField);
    QTest::newRow("days 300") << "300" << "5" << int(BasicSettings::AlarmPicDays);
    QTest::newRow("days -1") << "-1" << "5" << int(BasicSettings::AlarmPicDays);
    QTest::newRow("days empty") << "" << "5" << int(BasicSettings::AlarmPicDays);
    QTest::newRow("days abc") << "abc" << "5" << int(BasicSettings::AlarmPicDays);
    QTest::newRow("space below its field") << "10" << "3" << int(BasicSettings::KeepSize);
    QTest::newRow("space empty") << "10" << "" << int(BasicSettings::KeepSize);
    QTest::newRow("space past int") << "10" << "2147483648" << int(BasicSettings::KeepSize);
    QTest::newRow("space 0") << "10" << "0" << int(BasicSettings::KeepSize);
}

// Tests the check alone, without a widget or a file. No stored value plays a part here, so a space
// limit of 0 is refused, while the page accepts a 0 that came from the file and was left alone.
void tst_SystemSetup::basicCheck()
{
    QFETCH(QString, days);
    QFETCH(QString, space);
    QFETCH(int, field);
    BasicSettings s;
    s.alarmPicDaysText = days;
    s.keepSizeText = space;
    const BasicSettings::Problem problem = s.check();
    QCOMPARE(int(problem.field), field);
    // A message must be there exactly when a field is named: neither a silent refusal nor a text
    // without a problem passes.
    QCOMPARE(problem.message.isEmpty(), field == BasicSettings::NoField);
}

void tst_SystemSetup::refusedBasicSaveWritesNothing_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("message");
    QTest::newRow("days not a number") << "abc" << "20" << "Alarm storage days input is illegal!";
    QTest::newRow("days too many") << "300" << "20"
                                   << "Number of alarm storage days:\nGreater than or equal to 0, less than 300";
    // The message column holds only the beginning of the expected text; the test compares with
    // startsWith.
    QTest::newRow("space limit too small") << "10" << "3" << "Space limit";
}

void tst_SystemSetup::refusedBasicSaveWritesNothing()
{
    QFETCH(QString, days);
    QFETCH(QString, space);
    QFETCH(QString, message);
    SetupFixture fx("[system]\nlogkeep=2\naspect=1\nkeepsize=40\nalarmpicover=30\n");
    BasicDeviceWidget page({QStringLiteral("English"), QStringLiteral("Chinese")});
    // Read after the page is built, so the comparison covers what the changes and the save do.
    const QByteArray before = fx.config();
    QSignalSpy reboot(&page, &BasicDeviceWidget::restartRequested);
    // Fields the operator changed before the refused one must not reach the file.
    page.logKeepCombo()->setCurrentIndex(4);
    page.aspectCombo()->setCurrentIndex(3);
    page.alarmPicDaysEdit()->setText(days);
    page.keepSizeEdit()->setText(space);
    page.onClickedSave(true);
    // A single message means the refusal came without a confirmation question as well, although
    // the fixture would have answered Yes.
    QCOMPARE(fx.messages.size(), 1);
    QVERIFY2(fx.messages.first().startsWith(message), qPrintable(fx.messages.first()));
    QCOMPARE(fx.config(), before);
    QCOMPARE(reboot.count(), 0);
}

void tst_SystemSetup::basicSaveWritesAndRestarts()
{
    SetupFixture fx("[system]\nlogkeep=2\nkeepsize=40\nalarmpicover=30\n");
    BasicDeviceWidget page({QStringLiteral("English"), QStringLiteral("Chinese")});
    QSignalSpy reboot(&page, &BasicDeviceWidget::restartRequested);
    page.logKeepCombo()->setCurrentIndex(3);
    page.languageCombo()->setCurrentIndex(1);
    page.fluentButton()->setChecked(true);
    page.alarmPicDaysEdit()->setText(QStringLiteral("0"));

    // Answering No to the question leaves the stored 2 in place although the combo shows 3, and no
    // restart is asked for.
    fx.answer = ZMessageBox::No;
    page.onClickedSave(true);
    QCOMPARE(fx.key("system/logkeep").toInt(), 2);
    QCOMPARE(reboot.count(), 0);

    fx.answer = ZMessageBox::Yes;
    page.onClickedReback(); // only "save" writes
    QCOMPARE(fx.key("system/logkeep").toInt(), 2);
    // Chosen again because the reback call before it resets the page's fields.
    page.logKeepCombo()->setCurrentIndex(3);
    page.fluentButton()->setChecked(true);
    page.onClickedSave(true);
    QCOMPARE(fx.key("system/logkeep").toInt(), 3);
    QCOMPARE(fx.key("system/playprofile").toInt(), 1);
    // Index 1 was chosen before the reback and not again after it, so the 0 shows that the reback
    // undid the choice.
    QCOMPARE(fx.key("system/syslang").toInt(), 0);
    QCOMPARE(fx.key("system/alarmpicover").toInt(), 0);
    QCOMPARE(fx.key("system/keepsize").toInt(), 40);
    QCOMPARE(reboot.count(), 1);
}

// The same number can pass or fail depending on where it came from: a stored 3 left alone is
// saved, a 3 typed over a stored 0 is refused. Stored text that is no number, or an empty value,
// blocks the save even when untouched.
void tst_SystemSetup::storedSpaceLimitIsKept_data()
{
    QTest::addColumn<QByteArray>("stored");  // system/keepsize in the file
    QTest::addColumn<QString>("typed");      // the field at save; "-" untouched
    QTest::addColumn<bool>("saved");
    QTest::newRow("shipped 0 untouched") << QByteArray("0") << "-" << true;
    QTest::newRow("shipped 0 changed to 3") << QByteArray("0") << "3" << false;
    QTest::newRow("40 changed to 0") << QByteArray("40") << "0" << false;
    QTest::newRow("stored 3 untouched") << QByteArray("3") << "-" << true;
    QTest::newRow("no number stored") << QByteArray("lots") << "-" << false;
    QTest::newRow("nothing stored") << QByteArray() << "-" << false;
}

// The space limit the file holds, left as it is, never blocks a save of the
// other fields (the shipped file holds 0, no limit); what the operator types
// is checked.
void tst_SystemSetup::storedSpaceLimitIsKept()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    SetupFixture fx("[system]\nlogkeep=0\nalarmpicover=0\nkeepsize=" + stored + "\n");
    BasicDeviceWidget page({QStringLiteral("English")});
    page.readConfig();
    QSignalSpy reboot(&page, &BasicDeviceWidget::restartRequested);
    if (typed != QLatin1String("-"))
        page.keepSizeEdit()->setText(typed);
    // A change in another field shows whether the save went through: logkeep goes from 0 to 2 on
    // success and stays 0 on refusal.
    page.logKeepCombo()->setCurrentIndex(2);
    page.onClickedSave(true);
    QCOMPARE(reboot.count(), saved ? 1 : 0);
    QCOMPARE(fx.key("system/logkeep").toInt(), saved ? 2 : 0);
    // Holds for both outcomes: a save that passes keeps the stored limit, and a refused one writes
    // nothing.
    QCOMPARE(fx.key("system/keepsize").toByteArray(), stored);
}

// A stored number with no matching entry leaves the combo at index -1. The save must then keep the
// file's number, so aspect stays 9 and is not overwritten with the index.
void tst_SystemSetup::comboWithoutSelectionKeepsStoredValue()
{
    SetupFixture fx("[system]\naspect=9\ntimefmt=-1\nkeepsize=40\nalarmpicover=30\n");
    BasicDeviceWidget page({QStringLiteral("English")});
    QCOMPARE(page.aspectCombo()->currentIndex(), -1);
    QCOMPARE(page.timeFormatCombo()->currentIndex(), -1);
    page.onClickedSave(true);
    QCOMPARE(fx.key("system/aspect").toInt(), 9);
    QCOMPARE(fx.key("system/timefmt").toInt(), -1);
    // Nothing was chosen as the event store: the key stays absent.
    QVERIFY(!fx.key("system/storepath").isValid());
}

// No wait for exposure is needed, because show() and hide() deliver their events to the widget
// before they return.
void tst_SystemSetup::clockTicksOnlyWhileShown()
{
    SetupFixture fx("[system]\n");
    BasicDeviceWidget page({QStringLiteral("English")});
    QVERIFY(!page.clockRunning());
    page.show();
    QVERIFY(page.clockRunning());
    // Shown with the time at once, not a second later.
    QVERIFY(!page.timeEdit()->text().isEmpty());
    page.hide();
    QVERIFY(!page.clockRunning());
}

void tst_SystemSetup::showingBasicPageWritesNothing()
{
    SetupFixture fx("[system]\nstorepath=/no/such/folder\n");
    // Read before the page exists, so building, showing and reloading it are all covered by the
    // comparison.
    const QByteArray before = fx.config();
    BasicDeviceWidget page({QStringLiteral("English")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.readConfig();
    QCOMPARE(fx.config(), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/no/such/folder/alarmpic")));
    // The stored folder is offered first and chosen; a missing one is refused on save.
    QCOMPARE(page.diskCombo()->currentText(), QStringLiteral("/no/such/folder"));
    // Valid days and space leave the missing folder as the one reason for the refusal.
    page.alarmPicDaysEdit()->setText(QStringLiteral("5"));
    page.keepSizeEdit()->setText(QStringLiteral("50"));
    page.onClickedSave(true);
    QCOMPARE(fx.config(), before);
    QCOMPARE(fx.messages.size(), 1);
    QVERIFY(fx.messages.first().contains(QStringLiteral("/no/such/folder")));
}

// The event-store box on a page of a set width: a folder longer than the box
// shows both its ends, painted as such, and is whole in the tooltip and in
// the box's text, which is what is saved.
void tst_SystemSetup::storeFolderShownInItsBox_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("elided");
    QTest::newRow("a drive root") << "/" << false;
    QTest::newRow("a short folder") << "/srv/vms" << false;
    // The path is 135 characters long: 5 for "/srv/", three parts of 40 with two slashes between
    // them, and 8 for "/storage".
    QTest::newRow("a long folder") << QStringLiteral("/srv/%1/%2/%3/storage")
                                              .arg(QString(40, QLatin1Char('x')), QString(40, QLatin1Char('y')),
                                                   QString(40, QLatin1Char('z')))
                                   << true;
}

void tst_SystemSetup::storeFolderShownInItsBox()
{
    QFETCH(QString, folder);
    QFETCH(bool, elided);
    SetupFixture fx("[system]\nstorepath=" + folder.toUtf8() + "\nkeepsize=40\nalarmpicover=30\n");
    BasicDeviceWidget page({QStringLiteral("English")});
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Whether the text is shortened depends on the box's width, so the test first makes sure that
    // the window got the size it asked for.
    QCOMPARE(page.width(), 1000);
    FolderComboBox *box = page.diskCombo();
    QCOMPARE(box->currentText(), folder);
    QCOMPARE(box->toolTip(), folder);
    const QString shown = box->shownText();
    // The style works out the text area from the option's rectangle, state and font, which
    // initFrom copies from the box. The drop-down arrow and the frame are thereby left out of the
    // available width.
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.currentText = shown;
    const int room = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width() - 2;
    QVERIFY2(box->fontMetrics().horizontalAdvance(shown) <= room, qPrintable(shown));
    if (elided) {
        QVERIFY(shown != folder);
        // Both ends must survive, so the cut lies in the middle: the root and the last folder name
        // stay readable.
        QVERIFY2(shown.startsWith(QStringLiteral("/srv/")) && shown.endsWith(QStringLiteral("/storage")), qPrintable(shown));
    } else {
        QCOMPARE(shown, folder);
    }
    // What is painted in the entry's field is what a plain box of the same
    // size holding that text paints, and not what it paints for the path.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // Only the text area is cut out of the grabbed image, so differences in the arrow or frame do
    // not count.
    auto painted = [&field](QComboBox *b) { return b->grab().toImage().copy(field); };
    // Given the same parent as the box, so that it inherits the same font, palette and style
    // sheet. Being a local made after the page, it is destroyed first and takes itself off its
    // parent.
    QComboBox plain(box->parentWidget());
    plain.resize(box->size());
    plain.addItem(shown);
    plain.show();
    QCOMPARE(painted(box), painted(&plain));
    if (elided) {
        // The counter-check: with the full path in the plain box the images must differ, which
        // shows that the comparison can tell the two texts apart.
        plain.setItemText(0, folder);
        QVERIFY(painted(box) != painted(&plain));
    }
}

// The rows for fields 0, 1, 2, 3 and 7 test sounds, those for 8 to 10 folders. An empty sound is
// allowed and a folder given as a sound is not; for folders it is the reverse with the text file.
void tst_SystemSetup::fileCheck_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value"); // relative to the data folder
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty sound means none") << 0 << QString() << false;
    QTest::newRow("wav sound") << 3 << "alarm.wav" << false;
    QTest::newRow("text file as sound") << 1 << "notes.txt" << true;
    QTest::newRow("missing sound") << 7 << "gone.wav" << true;
    QTest::newRow("folder as sound") << 2 << "." << true;
    QTest::newRow("existing folder") << 8 << "." << false;
    QTest::newRow("missing folder") << 9 << "nowhere" << true;
    QTest::newRow("file as folder") << 10 << "notes.txt" << true;
}

void tst_SystemSetup::fileCheck()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    SetupFixture fx;
    // Starts from the defaults with the sounds emptied, which counts as none, so that a refusal
    // can only come from the field under test.
    FileSettings s = FileSettings::defaults(fx.dir.path());
    for (int i = 0; i < FileSettings::SoundCount; ++i)
        s.fields[i].clear();
    // An empty value is kept as it is: passed through path() it would become the data folder with
    // a trailing slash and no longer mean "none".
    s.fields[field] = value.isEmpty() ? value : fx.path(value);
    // The check is told the data folder. In the sound rows the folder fields keep their default
    // paths, and these are expected to pass although the fixture has made no such folders.
    const FileSettings::Problem problem = s.check(fx.dir.path());
    QCOMPARE(bool(problem), refused);
    if (refused)
        QCOMPARE(problem.field, field);
}

void tst_SystemSetup::fileDefaultsLieInDataFolder()
{
    // The key is present with an empty value, which means no sound. Field 0 must therefore stay
    // empty on loading and get a default path only through the reback.
    SetupFixture fx("[SoundFile]\nvideoblock=\n");
    FileConfigWidget page;
    const QString data = GlobalDataCenter::instance()->dataFolder();
    for (int i = FileSettings::SoundCount; i < FileSettings::FieldCount; ++i)
        QVERIFY2(page.field(i)->text().startsWith(data + QLatin1Char('/')), qPrintable(page.field(i)->text()));
    QCOMPARE(page.field(0)->text(), QString());
    page.onClickedReback();
    for (int i = 0; i < FileSettings::FieldCount; ++i)
        QVERIFY(page.field(i)->text().startsWith(data + QLatin1Char('/')));
}

void tst_SystemSetup::refusedFileSaveWritesNothing()
{
    SetupFixture fx;
    FileConfigWidget page;
    const QByteArray before = fx.config();
    QSignalSpy reboot(&page, &FileConfigWidget::restartRequested);
    for (int i = 0; i < FileSettings::SoundCount; ++i)
        page.field(i)->clear();
    // A good sound in field 0 comes before the bad one in field 5, so a save that wrote field by
    // field until the first refusal would change the file and fail the test.
    page.field(0)->setText(fx.path(QStringLiteral("alarm.wav")));
    page.field(5)->setText(fx.path(QStringLiteral("notes.txt")));
    page.onClickedSave(true);
    QCOMPARE(fx.messages.size(), 1);
    QVERIFY(fx.messages.first().contains(QStringLiteral("notes.txt")));
    QCOMPARE(fx.config(), before);
    QCOMPARE(reboot.count(), 0);
}

void tst_SystemSetup::fileSaveMakesDefaultFolders()
{
    SetupFixture fx;
    FileConfigWidget page;
    QSignalSpy reboot(&page, &FileConfigWidget::restartRequested);
    for (int i = 0; i < FileSettings::SoundCount; ++i)
        page.field(i)->clear();
    // Field 6 is stored as SoundFile/diskerror and field 0 as SoundFile/videoblock, so the two
    // keys read below show one filled and one empty sound.
    page.field(6)->setText(fx.path(QStringLiteral("alarm.wav")));
    page.onClickedSave(true);
    QCOMPARE(reboot.count(), 1);
    QCOMPARE(fx.key(QStringLiteral("SoundFile/diskerror")).toString(), fx.path(QStringLiteral("alarm.wav")));
    QCOMPARE(fx.key(QStringLiteral("SoundFile/videoblock")).toString(), QString());
    // The fixture creates files only, so the capture folder has to come from the page.
    QVERIFY(QFileInfo(fx.path(QStringLiteral("capture"))).isDir());
    QCOMPARE(fx.key(QStringLiteral("FilePath/downfile")).toString(),
             GlobalDataCenter::instance()->dataFolder() + QStringLiteral("/download"));
}

void tst_SystemSetup::setupWindowOpensOnFirstTab()
{
    SetupFixture fx;
    SystemSetupTabWidget window({QStringLiteral("English")});
    QAbstractButton *fileTab = nullptr;
    // The button is looked up by its caption and clicked, so the switch takes the operator's path
    // and not a direct call to setCurrentIndex.
    for (QAbstractButton *button : window.tabs()->findChildren<QAbstractButton *>())
        if (button->text() == QStringLiteral("File Config"))
            fileTab = button;
    QVERIFY(fileTab);
    fileTab->click();
    QCOMPARE(window.tabs()->currentIndex(), 1);
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("File Config"));
    // Both pageShown and detachFromMainWindow must lead back to tab 0, so the window is moved to
    // tab 1 before each of them.
    window.pageShown();
    QCOMPARE(window.tabs()->currentIndex(), 0);
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Basic Config"));
    window.tabs()->setCurrentIndex(1);
    window.detachFromMainWindow();
    QCOMPARE(window.tabs()->currentIndex(), 0);
}

// An empty request means that nothing may arrive: a refused basic save must not ask for a restart.
void tst_SystemSetup::setupWindowPassesRequestsOn_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("request");  // the one request that must arrive once
    QTest::newRow("synchro time") << "synchro" << "time";
    QTest::newRow("basic settings saved") << "basic" << "restart";
    QTest::newRow("file settings saved") << "file" << "restart";
    QTest::newRow("basic save refused") << "basic refused" << "";
}

// The window's own requests reach what the program connected, nothing else.
void tst_SystemSetup::setupWindowPassesRequestsOn()
{
    QFETCH(QString, action);
    QFETCH(QString, request);
    SetupFixture fx("[system]\nlogkeep=2\nkeepsize=40\nalarmpicover=30\n");
    SystemSetupTabWidget window({QStringLiteral("English")});
    // Counts the calls by name. Comparing the whole map at the end catches a missing request, a
    // doubled one and a wrong one in a single step.
    QMap<QString, int> asked;
    ISetupPage::Requests requests;
    requests.restart = [&] { ++asked[QStringLiteral("restart")]; };
    requests.synchroniseTime = [&] { ++asked[QStringLiteral("time")]; };
    requests.importStarting = [&] { ++asked[QStringLiteral("import")]; };
    static_cast<ISetupPage &>(window).connectRequests(requests);

    if (action == QLatin1String("synchro")) {
        window.basicPage()->synchroButton()->click();
    } else if (action.startsWith(QLatin1String("basic"))) {
        if (action.endsWith(QLatin1String("refused")))
            window.basicPage()->alarmPicDaysEdit()->setText(QStringLiteral("abc"));
        window.basicPage()->onClickedSave(true);
    } else {
        // With the other sounds empty and field 6 naming the fixture's WAV file, the save has no
        // sound to refuse.
        for (int i = 0; i < FileSettings::SoundCount; ++i)
            window.filePage()->field(i)->clear();
        window.filePage()->field(6)->setText(fx.path(QStringLiteral("alarm.wav")));
        window.filePage()->onClickedSave(true);
    }
    // For the "file" action this is one entry, restart with 1; for "basic refused" it stays an
    // empty map.
    QMap<QString, int> expected;
    if (!request.isEmpty())
        expected[request] = 1;
    QCOMPARE(asked, expected);
}

void tst_SystemSetup::versionLine()
{
    SetupFixture fx;
    // The relative path ends up in the fixture's folder, which is the current directory. The theme
    // file must be written before loadTheme reads it.
    QDir().mkpath(QStringLiteral("Theme"));
    fx.writeFile(QStringLiteral("Theme/tc.ini"), "[string]\nversion=V3.2.1\n");
    Theme::instance()->loadTheme();
    // The picture must be absent at the start; otherwise finding it later would not show that the
    // widget provided it.
    QVERIFY(!QFileInfo::exists(QStringLiteral("ver_bg.png")));
    // Static because the message handler is a plain function pointer, so its lambda cannot capture
    // a local. It is cleared as it outlives a single call.
    static QStringList warned;
    warned.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtWarningMsg)
            warned << text;
    });
    VersionWidget version;
    QCOMPARE(version.versionLabel()->text(), QStringLiteral("Version: V3.2.1"));
    // With the version key gone, the label must fall back to its bare prefix and not keep the old
    // V3.2.1.
    fx.writeFile(QStringLiteral("Theme/tc.ini"), "");
    Theme::instance()->loadTheme();
    version.translateLanguage();
    QCOMPARE(version.versionLabel()->text(), QStringLiteral("Version: "));
    // Shown, so the resize reaches the window as it does on screen.
    version.show();
    QVERIFY(QTest::qWaitForWindowExposed(&version));
    version.resize(600, 400);
    QTRY_COMPARE(version.width(), 600);
    QVERIFY(!version.background()->pixmap(Qt::ReturnByValue).isNull());
    // The background picture is one pixel wider than the window: 601 for a width of 600.
    QCOMPARE(version.background()->pixmap(Qt::ReturnByValue).width(), 601);
    // The background's sheet finds the picture it names in the working folder.
    version.background()->grab();
    qInstallMessageHandler(previous);
    QVERIFY2(warned.filter(QStringLiteral("pixmap")).isEmpty(), qPrintable(warned.join(QLatin1Char('\n'))));
    QVERIFY(!QPixmap(QStringLiteral("./ver_bg.png")).isNull());
    // A picture already there is kept as it is.
    QPixmap other(8, 8);
    // A small red square is easily told from the widget's own background, so an overwrite would
    // show in the bytes.
    other.fill(Qt::red);
    QVERIFY(other.save(QStringLiteral("ver_bg.png"), "PNG"));
    QFile kept(QStringLiteral("ver_bg.png"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray own = kept.readAll();
    // Closed while the second widget is built, then opened again, so the bytes compared are those
    // the file holds afterwards.
    kept.close();
    VersionWidget again;
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), own);
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_SystemSetup)
#include "tst_SystemSetup.moc"
