/*
 * Collects the texts the client shows while the Chinese translator is installed and fails on each
 * one that still holds an English word. initTestCase() installs the translator and only then
 * builds the landed pages, which the two page tests share through m_pages. The page, menu, device
 * state and message box tests gather strings, pass them to english() and expect an empty list
 * back. The last two tests work on the catalogues themselves: one asks the English catalogue
 * directly, the other runs the translation scanner over the sources and reads the resulting file.
 */
#include "LoginTestSupport.h"

#include "ApplicationLook.h"
#include "ClippedTexts.h"
#include "DeviceStateText.h"
#include "LoginResultText.h"
#include "LandedPages.h"
#include "LiveMenuModel.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// With the Chinese translation installed, no visible text of the landed pages
// is left in English: labels, buttons, tabs, tool tips, table headers, combo
// entries, the live window's context menus and the device states.
class tst_ChineseTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesShowNoEnglish_data();
    void pagesShowNoEnglish();
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();
    void liveMenusAreTranslated();
    void deviceStatesAreTranslated();
    void messageBoxIsTranslated();
    void keptSourceTextsReadCorrectlyInEnglish_data();
    void keptSourceTextsReadCorrectlyInEnglish();
    void everySourceTextIsTranslated();

private:
    static QStringList english(const QStringList &texts);
    static QStringList textsOf(QWidget *window);

    // Members are destroyed in reverse order of declaration, so the pages go before the translator
    // and the fixture even without cleanupTestCase().
    std::unique_ptr<LoginFixture> m_fx;
    QTranslator m_translator;
    std::unique_ptr<LandedPages> m_pages;
};

void tst_ChineseTexts::initTestCase()
{
    initResources();
    // The program's font and style sheet: Chinese texts fit as the program shows them.
    QVERIFY(ApplicationLook::apply());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    QVERIFY(m_translator.load(QStringLiteral("vmsclient_zh_CN"),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    // The translator has to be in place before the pages are built: a text set through tr() in a
    // constructor is looked up once and would otherwise stay in the source language.
    QCoreApplication::installTranslator(&m_translator);

    m_pages.reset(new LandedPages);
    QVERIFY(m_pages->build());
}

void tst_ChineseTexts::cleanupTestCase()
{
    // The pages are destroyed while the translator and the fixture they were built under still
    // exist.
    m_pages.reset();
    QCoreApplication::removeTranslator(&m_translator);
    m_fx.reset();
}

// Texts holding a Latin word that is not a name of its own (IP, PTZ, ...);
// paths of existing files and folders are the operator's data.
QStringList tst_ChineseTexts::english(const QStringList &texts)
{
    // A word is a run of two or more Latin letters, so a single letter such as a unit or an "x"
    // passes. Each run is compared whole and with its case: a text with "IP" passes, while "IP
    // address" is reported for "address" and "IPs" for itself.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList names{"IP", "PTZ", "ONVIF", "P2P", "TV", "ID", "admin", "px", "Maker", "BMP", "GB"};
    QStringList found;
    for (const QString &text : texts) {
        // Only a path that exists on this machine is skipped; a text that merely starts with a
        // slash is still searched for words.
        if (text.startsWith(QLatin1Char('/')) && QFileInfo::exists(text))
            continue;
        auto it = word.globalMatch(text);
        while (it.hasNext()) {
            if (!names.contains(it.next().captured(0))) {
                found << text;
                // One foreign word is enough to report the text, so the search stops and the text
                // is not added once per word.
                break;
            }
        }
    }
    found.removeDuplicates();
    return found;
}

QStringList tst_ChineseTexts::textsOf(QWidget *window)
{
    QStringList texts;
    // The search covers all levels below the window but not the window itself, which is why it is
    // put in front.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // A widget inside a hidden parent counts as invisible too, so pages that are not in front
        // are left out and have to be covered by a row of their own.
        if (!w->isVisible())
            continue;
        texts << w->toolTip();
        if (auto *l = qobject_cast<QLabel *>(w))
            texts << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts << b->text();
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // All entries are read, not just the current one, since the others appear as soon as
            // the list is opened.
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
            // The titles come from the model by section number, so sections scrolled out of view
            // are read as well.
            for (int i = 0; i < h->count(); ++i)
                texts << h->model()->headerData(i, h->orientation()).toString();
        }
    }
    // An empty string compares equal to a null one, so this drops all blank tool tips and labels.
    texts.removeAll(QString());
    return texts;
}

void tst_ChineseTexts::pagesShowNoEnglish_data()
{
    QTest::addColumn<int>("screen");
    // The screen travels as an int in the test data and is cast back to the enum in the test
    // functions.
    LandedPages::addRows([](const char *name, LandedPages::Screen screen) { QTest::newRow(name) << int(screen); });
}

void tst_ChineseTexts::pagesShowNoEnglish()
{
    QFETCH(int, screen);
    QWidget *window = m_pages->show(LandedPages::Screen(screen));
    const QStringList left = english(textsOf(window));
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("\n") + left.join(QLatin1Char('\n'))));
}

void tst_ChineseTexts::textsFitTheirWidgets_data()
{
    // Reuses the same rows and the same "screen" column, so a screen added to the list is checked
    // for language and for fit alike.
    pagesShowNoEnglish_data();
}

void tst_ChineseTexts::textsFitTheirWidgets()
{
    QFETCH(int, screen);
    QWidget *window = m_pages->show(LandedPages::Screen(screen));
    // Pending layout and resize events are handled first, so that the widgets are measured at
    // their final size.
    QCoreApplication::processEvents();
    const QStringList faults = ClippedTexts::clipped(window);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

void tst_ChineseTexts::liveMenusAreTranslated()
{
    LiveMenuModel model;
    LiveMenuModel::Window window;
    window.exists = true;
    window.live = true;
    window.streamKnown = true;
    QStringList texts;
    // The first pass has all these states off and the second has them on, so an entry worded
    // differently in the two states is read in both wordings.
    for (bool on : {false, true}) {
        window.recording = on;
        window.ptzOpen = on;
        window.digitalZoom = on;
        window.talking = on;
        window.replay = on;
        window.shownStream = on ? 1 : 0;
        model.prepare(true, window, on);
        // The numbers from 0 to EntryCount - 1 are cast to entries, which relies on the
        // enumerators being numbered without gaps and EntryCount standing last.
        for (int i = 0; i < LiveMenuModel::EntryCount; ++i)
            texts << model.item(LiveMenuModel::Entry(i)).text;
        LiveMenuModel::BindWindow bind;
        bind.plays = true;
        bind.hasBindings = true;
        bind.stream = on ? 1 : 0;
        model.prepareBind(true, true, bind);
        for (int i = 0; i < LiveMenuModel::BindEntryCount; ++i)
            texts << model.bindItem(LiveMenuModel::BindEntry(i)).text;
    }
    const QStringList left = english(texts);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('|'))));
}

void tst_ChineseTexts::deviceStatesAreTranslated()
{
    QStringList texts;
    // Each code is put through both text functions, which gives 16 texts for the eight codes.
    for (int state : {1, 0, -9998, -9997, -9930, -9996, -9995, -9994})
        texts << DeviceStateText::statusText(state) << LoginResultText::failureText(state);
    const QStringList left = english(texts);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('|'))));
}

// The message box's own words: its default title, its buttons and its
// check box.
void tst_ChineseTexts::messageBoxIsTranslated()
{
    ZMessageBox box;
    box.setup(QStringLiteral("?"), ZMessageBox::Ok | ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::CheckBox,
              QString(), 0);
    QStringList texts{box.titleLabel()->text(), box.checkBox()->text()};
    // Unlike textsOf(), this does not ask for visibility, so the box need not be shown and hidden
    // buttons are read too.
    for (QAbstractButton *b : box.findChildren<QAbstractButton *>())
        texts << b->text();
    const QStringList left = english(texts);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('|'))));
}

// Source texts keep their spelling; English readers see them corrected.
void tst_ChineseTexts::keptSourceTextsReadCorrectlyInEnglish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("count"); // -1: no count
    // Context and source form the lookup key and must match the catalogue letter for letter,
    // misspellings included. The same source may stand under several contexts, each with an entry
    // of its own, as the two "binded %n video sources" rows show.
    QTest::newRow("role saved") << "RoleAddWidget" << "Role modied successfully!" << "Role modified successfully!" << -1;
    QTest::newRow("role delete") << "RoleManagerWidget" << "Delete this role,reallly?" << "Delete this role, really?" << -1;
    QTest::newRow("no local file") << "LocalInfoWidget" << "No find any local file!!!" << "No local files found!" << -1;
    QTest::newRow("one bound source") << "VirtualScreen" << "binded %n video sources" << "1 video source bound" << 1;
    QTest::newRow("bound sources") << "FreeOpenWidget" << "binded %n video sources" << "3 video sources bound" << 3;
    QTest::newRow("login log") << "LoginWindow" << "user %1 succeed to login system!" << "User %1 logged in to the system!" << -1;
    QTest::newRow("logout log") << "MainWindow" << "user %1 succeed to logout system!" << "User %1 logged out of the system!" << -1;
    QTest::newRow("quarter hours") << "SelectTimeWidget" << "note:must be 15"
                                   << "Note: the minutes must be a multiple of 15" << -1;
    QTest::newRow("task times") << "TvWallTaskTable" << "stop time must greater than start time!"
                                << "The stop time must be later than the start time!" << -1;
    QTest::newRow("event type") << "PlanEventSelectWidget" << "Plaese select event type!" << "Please select an event type!" << -1;
    QTest::newRow("dwell time") << "TvWallListTable" << "TimeElaspe" << "Dwell time" << -1;
    QTest::newRow("operation events") << "RightEventTypeWidget" << "Oporate event" << "Operation events" << -1;
    QTest::newRow("cut done") << "DeviceVideoWidget" << "CutOk" << "Cut done" << -1;
    QTest::newRow("plan description") << "PlanConfigTable" << "Demo" << "Description" << -1;
    QTest::newRow("archive kinds") << "ConfigKinds" << "alarmsub" << "Alarm subscriptions" << -1;
    QTest::newRow("synchronised play") << "RealCtrlBar" << "synch play" << "Synchronised play" << -1;
}

void tst_ChineseTexts::keptSourceTextsReadCorrectlyInEnglish()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    QFETCH(int, count);
    // This translator is asked directly and never installed, so the Chinese one installed for the
    // other tests has no part in the answer. A missing entry gives a null string, which fails the
    // comparison.
    QTranslator translation;
    QVERIFY(translation.load(QStringLiteral("vmsclient_en"), QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    // The count picks the plural form: 1 selects the singular wording and 3 the plural.
    // QTranslator returns the form with %n still in it, since only QCoreApplication::translate()
    // fills in the number, hence the replacement below. A %1 stays as it is and is compared as
    // such.
    QString shown = translation.translate(qPrintable(context), qPrintable(source), nullptr, count);
    // A counted text shows its number where %n stands.
    shown.replace(QLatin1String("%n"), QString::number(count));
    QCOMPARE(shown, english);
}

// Every text the sources hand to the translator has a finished Chinese entry:
// the sources are scanned as the translation refresh scans them, into a copy
// of the Chinese file, and nothing may come out unfinished.
void tst_ChineseTexts::everySourceTextIsTranslated()
{
#ifndef VMS_LUPDATE
    QSKIP("The translation scanner is not installed.");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The scanner rewrites the file it is given, so it works on a copy in a folder that is removed
    // when the test ends.
    const QString copy = dir.filePath(QStringLiteral("vmsclient_zh_CN.ts"));
    QVERIFY(QFile::copy(QStringLiteral(VMS_CHINESE_TS), copy));
    // A copied file takes over the permissions of its source, so a read-only source tree would
    // give a copy the scanner cannot update.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    // Entries no source uses any longer are dropped, so an old unfinished one cannot fail the
    // test.
    QStringList args{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                     QStringLiteral("none")};
    args << QStringLiteral(VMS_TEXT_DIRS).split(QLatin1Char('|')) << QStringLiteral("-ts") << copy;
    QProcess scan;
    scan.start(QStringLiteral(VMS_LUPDATE), args);
    // This also fails when the scanner cannot be started, or is still running after two minutes.
    QVERIFY(scan.waitForFinished(120000));
    QCOMPARE(scan.exitCode(), 0);

    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QStringList left;
    while (!xml.atEnd()) {
        // The last name and source read are kept while the reader moves on. In a .ts file the
        // context's name precedes its messages and a source precedes its translation, so both
        // belong to the translation being looked at.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before the text, because reading the text moves the
            // reader on to the end of the element.
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == QLatin1String("unfinished");
            // A counted entry holds its plural forms as child elements. Without this option the
            // reader would raise an error on them; with it their texts are joined.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // An entry marked as finished but holding only white space counts as missing too.
            if (unfinished || text.trimmed().isEmpty())
                left << QStringLiteral("%1: %2").arg(context, source);
        }
    }
    // The loop also ends on a parse error, so without this check a truncated file would pass with
    // only part of its entries read.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("\n") + left.join(QLatin1Char('\n'))));
#endif
}

QTEST_MAIN(tst_ChineseTexts)
#include "tst_ChineseTexts.moc"
