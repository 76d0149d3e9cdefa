#include "LoginTestSupport.h"

#include "DeviceStateText.h"
#include "LandedPages.h"
#include "LiveMenuModel.h"
#include "VmsResources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>
#include <QFileInfo>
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
    void liveMenusAreTranslated();
    void deviceStatesAreTranslated();
    void keptSourceTextsReadCorrectlyInEnglish();

private:
    static QStringList english(const QStringList &texts);
    static QStringList textsOf(QWidget *window);

    std::unique_ptr<LoginFixture> m_fx;
    QTranslator m_translator;
    std::unique_ptr<LandedPages> m_pages;
};

void tst_ChineseTexts::initTestCase()
{
    initResources();
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    QVERIFY(m_translator.load(QStringLiteral("vmsclient_zh_CN"),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&m_translator);

    m_pages.reset(new LandedPages);
    QVERIFY(m_pages->build());
}

void tst_ChineseTexts::cleanupTestCase()
{
    m_pages.reset();
    QCoreApplication::removeTranslator(&m_translator);
    m_fx.reset();
}

// Texts holding a Latin word that is not a name of its own (IP, PTZ, ...);
// paths of existing files and folders are the operator's data.
QStringList tst_ChineseTexts::english(const QStringList &texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList names{"IP", "PTZ", "ONVIF", "P2P", "TV", "ID", "admin", "px", "Maker", "BMP", "GB"};
    QStringList found;
    for (const QString &text : texts) {
        if (text.startsWith(QLatin1Char('/')) && QFileInfo::exists(text))
            continue;
        auto it = word.globalMatch(text);
        while (it.hasNext()) {
            if (!names.contains(it.next().captured(0))) {
                found << text;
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
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!w->isVisible())
            continue;
        texts << w->toolTip();
        if (auto *l = qobject_cast<QLabel *>(w))
            texts << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts << b->text();
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
            for (int i = 0; i < h->count(); ++i)
                texts << h->model()->headerData(i, h->orientation()).toString();
        }
    }
    texts.removeAll(QString());
    return texts;
}

void tst_ChineseTexts::pagesShowNoEnglish_data()
{
    QTest::addColumn<int>("screen");
    LandedPages::addRows([](const char *name, LandedPages::Screen screen) { QTest::newRow(name) << int(screen); });
}

void tst_ChineseTexts::pagesShowNoEnglish()
{
    QFETCH(int, screen);
    QWidget *window = m_pages->show(LandedPages::Screen(screen));
    const QStringList left = english(textsOf(window));
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("\n") + left.join(QLatin1Char('\n'))));
}

void tst_ChineseTexts::liveMenusAreTranslated()
{
    LiveMenuModel model;
    LiveMenuModel::Window window;
    window.exists = true;
    window.live = true;
    window.streamKnown = true;
    QStringList texts;
    for (bool on : {false, true}) {
        window.recording = on;
        window.ptzOpen = on;
        window.digitalZoom = on;
        window.talking = on;
        window.replay = on;
        window.shownStream = on ? 1 : 0;
        model.prepare(true, window, on);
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
    for (int state : {1, 0, -9998, -9997, -9930, -9996, -9995, -9994})
        texts << DeviceStateText::statusText(state) << DeviceStateText::testLoginFailureText(state);
    const QStringList left = english(texts);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('|'))));
}

// Two source texts of the role page keep their spelling; English readers
// see them corrected.
void tst_ChineseTexts::keptSourceTextsReadCorrectlyInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("vmsclient_en"), QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCOMPARE(english.translate("RoleAddWidget", "Role modied successfully!"), QStringLiteral("Role modified successfully!"));
    QCOMPARE(english.translate("RoleManagerWidget", "Delete this role,reallly?"), QStringLiteral("Delete this role, really?"));
}

QTEST_MAIN(tst_ChineseTexts)
#include "tst_ChineseTexts.moc"
