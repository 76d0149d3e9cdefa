#include "LoginTestSupport.h"

#include "ApplicationLook.h"
#include "ClippedTexts.h"
#include "DesignedLooks.h"
#include "LandedPages.h"
#include "PushButton.h"
#include "RenderedContrast.h"
#include "Theme.h"
#include "VmsResources.h"

#include <QApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Every landed page under every built-in skin: each text keeps a contrast of
// at least 4.5:1 against what is drawn behind it (2:1 for a text in one of
// its designed colours), each picture (logo, icon
// buttons) at least 3:1, measured on the pixels the page really draws; and
// no text of a landed screen is wider than its widget under any skin (in
// English here, in Chinese in tst_ChineseTexts).
class tst_PageLooks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readableUnderEverySkin_data();
    void readableUnderEverySkin();
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();

private:
    QStringList unreadable(QWidget *window) const;

    std::unique_ptr<LoginFixture> m_fx;
    QTranslator m_translator;
    std::unique_ptr<LandedPages> m_pages;
};

void tst_PageLooks::initTestCase()
{
    initResources();
    QVERIFY(ApplicationLook::apply());
    // A private data folder without a back end.
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // English as the program shows it: with its English wording.
    QVERIFY(m_translator.load(QStringLiteral("vmsclient_en"),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&m_translator);

    m_pages.reset(new LandedPages);
    QVERIFY(m_pages->build());
}

void tst_PageLooks::cleanupTestCase()
{
    m_pages.reset();
    QCoreApplication::removeTranslator(&m_translator);
    m_fx.reset();
}

namespace {

// The text colours the pages are designed with (their style sheets and
// palettes). A text in one of them keeps it while it stays readable, at 2:1;
// a text in a colour of the project's own choosing is held to 4.5:1.
const char *const kDesignedTextColours[] = {
    "white", "black", "gray", "#a0a0a4", "red", "green", "#00ff00", "#333333", "#343434", "#373738", "#383838",
    "#434343", "#444444", "#222222", "#323535", "#4d585a", "#50585d", "#50585b", "#707070", "#6a7272",
    "#3a6888", "#3d688a", "#4e7392", "#0785ec", "#429be8", "#32b334", "#32b431", "#67c028", "#d94348",
    "#cdcdcd", "#cccccc", "#b5b6b8", "#b5b5b6", "#b4b2b3", "#e6e6e6"};

bool isDesignedTextColour(const QColor &c)
{
    for (const char *designed : kDesignedTextColours)
        if (DesignedLooks::distance(QColor(designed).rgb(), c.rgb()) <= 12)
            return true;
    return false;
}

// Whether the widget's text is in a designed colour: the colour its palette
// holds once its style sheet applied, or else the ink it paints the text in.
bool inDesignedColour(QWidget *w)
{
    QPalette::ColorRole role = QPalette::WindowText;
    if (qobject_cast<QLineEdit *>(w))
        role = QPalette::Text;
    else if (qobject_cast<QAbstractButton *>(w))
        role = QPalette::ButtonText;
    return isDesignedTextColour(w->palette().color(role)) || isDesignedTextColour(DesignedLooks::textInk(w));
}

} // namespace

QStringList tst_PageLooks::unreadable(QWidget *window) const
{
    using namespace RenderedContrast;
    QStringList faults;
    auto describe = [](QWidget *w, const QString &text) {
        QStringList chain;
        for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
            chain.prepend(p->objectName().isEmpty() ? QLatin1String(p->metaObject()->className()) : p->objectName());
        return chain.join(QLatin1Char('/')) + (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!isOnScreen(w) || !w->isEnabled() || w->isWindow())
            continue;
#ifdef RENDERED_CONTRAST_QWT
        if (auto *scale = qobject_cast<QwtScaleWidget *>(w)) {
            const double r = scaleLabelContrast(scale);
            if (r > 0 && r < 4.5)
                faults << QStringLiteral("%1: %2").arg(describe(w, QString())).arg(r, 0, 'f', 2);
            continue;
        }
#endif
        const QString text = shownText(w);
        if (!text.trimmed().isEmpty()) {
            const double r = textContrast(w);
            if (r > 0 && r < 4.5 && (r < 2.0 || !inDesignedColour(w)))
                faults << QStringLiteral("%1: %2").arg(describe(w, text)).arg(r, 0, 'f', 2);
            continue;
        }
        auto *label = qobject_cast<QLabel *>(w);
        auto *picture = qobject_cast<PushButton *>(w);
        const bool drawsPicture = (label && !label->pixmap(Qt::ReturnByValue).isNull())
                                  || (picture && !picture->picName().isEmpty());
        if (!drawsPicture)
            continue;
        const double r = pictureContrast(w);
        if (r > 0 && r < 3.0)
            faults << QStringLiteral("%1 (picture): %2").arg(describe(w, QString())).arg(r, 0, 'f', 2);
    }
    return faults;
}

void tst_PageLooks::readableUnderEverySkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("screen");
    for (int skin = 1; skin <= 4; ++skin) {
        LandedPages::addRows([skin](const char *name, LandedPages::Screen screen) {
            QTest::addRow("skin %d, %s", skin, name) << QStringLiteral(":/skin/skin_%1").arg(skin) << int(screen);
        });
    }
}

void tst_PageLooks::readableUnderEverySkin()
{
    QFETCH(QString, skin);
    QFETCH(int, screen);
    Theme::instance()->setSkin(skin);
    QWidget *window = m_pages->show(LandedPages::Screen(screen));
    QVERIFY(window);
    QCoreApplication::processEvents();
    const QStringList faults = unreadable(window);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

void tst_PageLooks::textsFitTheirWidgets_data()
{
    readableUnderEverySkin_data();
}

void tst_PageLooks::textsFitTheirWidgets()
{
    QFETCH(QString, skin);
    QFETCH(int, screen);
    Theme::instance()->setSkin(skin);
    QWidget *window = m_pages->show(LandedPages::Screen(screen));
    QVERIFY(window);
    QCoreApplication::processEvents();
    const QStringList faults = ClippedTexts::clipped(window);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_PageLooks)
#include "tst_PageLooks.moc"
