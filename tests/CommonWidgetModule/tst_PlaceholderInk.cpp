/*
 * Checks the hint colour in two steps: first hintColour() alone, on fixed pairs of text and base
 * colour, then real edits, whose palettes must hold what hintColour() gives for their own text and
 * base. initTestCase has to apply the program's look first, since the edits take colours from it.
 * Where no exact opacity is expected, the hint is painted over its base and judged by its
 * contrast.
 */
#include "ApplicationLook.h"
#include "PlaceholderInk.h"
#include "VmsResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QtMath>
#include <QtTest>

// The hint of an empty edit under the program's style sheet stays dimmer
// than the text typed into it, still readable, and a hint colour a widget
// chose itself is kept.
class tst_PlaceholderInk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hintIsDimmerAndReadable_data();
    void hintIsDimmerAndReadable();
    void editsUnderTheSheet_data();
    void editsUnderTheSheet();
    void chosenHintIsKept();
    void followsANewTextColour();
};

namespace {

// Relative luminance, from 0 for black to 1 for white: each sRGB channel is made linear, then
// weighted by how bright it looks. The weights add up to 1.
double luminance(const QColor &c)
{
    auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : qPow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white; the order of the arguments
// doesn't matter.
double contrast(const QColor &a, const QColor &b)
{
    return (qMax(luminance(a), luminance(b)) + 0.05) / (qMin(luminance(a), luminance(b)) + 0.05);
}

// What a colour with its opacity shows when painted over an opaque base.
QColor shownOver(const QColor &ink, const QColor &base)
{
    // RGB32 keeps no alpha, so the pixel read back is the blend: 0x33 at alpha 128 over white
    // gives 0x99.
    QImage shown(4, 4, QImage::Format_RGB32);
    shown.fill(base);
    QPainter p(&shown);
    p.fillRect(shown.rect(), ink);
    p.end();
    return shown.pixelColor(1, 1);
}

} // namespace

void tst_PlaceholderInk::initTestCase()
{
    initResources();
    QVERIFY(ApplicationLook::apply());
}

void tst_PlaceholderInk::hintIsDimmerAndReadable_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("base");
    // -1 means no exact value is expected; the contrast is tested instead.
    QTest::addColumn<int>("alpha");
    // Dark text: Qt's own half opacity already reads.
    QTest::newRow("dark grey on white") << QColor(0x33, 0x33, 0x33) << QColor(Qt::white) << 128;
    // Qt's grey: at half opacity it would read 1.55:1, so it keeps more.
    QTest::newRow("grey on white") << QColor(0xa0, 0xa0, 0xa4) << QColor(Qt::white) << -1;
    // At half opacity this shows as about 0x74 on 0x32, roughly 2.7:1, so it needs no raising.
    QTest::newRow("light text on dark") << QColor(0xb5, 0xb5, 0xb6) << QColor(0x32, 0x32, 0x32) << 128;
    // Nothing known of what shows through a see-through base.
    QTest::newRow("see-through base") << QColor(0xa0, 0xa0, 0xa4) << QColor(0, 0, 0, 0) << 128;
}

void tst_PlaceholderInk::hintIsDimmerAndReadable()
{
    QFETCH(QColor, text);
    QFETCH(QColor, base);
    QFETCH(int, alpha);
    const QColor hint = PlaceholderInk::hintColour(text, base);
    // Dimming is done by opacity alone; red, green and blue stay those of the text.
    QCOMPARE(hint.rgb(), text.rgb());
    if (alpha >= 0) {
        QCOMPARE(hint.alpha(), alpha);
        return;
    }
    const QColor shown = shownOver(hint, base);
    QVERIFY2(hint.alpha() < 255, qPrintable(QString::number(hint.alpha())));
    QVERIFY2(contrast(shown, base) >= 2.0, qPrintable(QString::number(contrast(shown, base))));
    QVERIFY(contrast(shown, base) < contrast(text, base));
}

void tst_PlaceholderInk::editsUnderTheSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QColor>("text");
    QTest::newRow("the skin sheet's own colour") << QString() << QColor(0x33, 0x33, 0x33);
    QTest::newRow("a widget's own sheet") << QStringLiteral("QLineEdit{color:#b5b5b6;background:#323232;}")
                                          << QColor(0xb5, 0xb5, 0xb6);
}

void tst_PlaceholderInk::editsUnderTheSheet()
{
    QFETCH(QString, sheet);
    QFETCH(QColor, text);
    QLineEdit edit;
    edit.setStyleSheet(sheet);
    QPlainTextEdit notes;
    // The type selector has to name the widget's class, or the rule wouldn't apply to the notes.
    notes.setStyleSheet(QString(sheet).replace(QLatin1String("QLineEdit"), QLatin1String("QPlainTextEdit")));
    for (QWidget *w : std::initializer_list<QWidget *>{&edit, &notes}) {
        // Style sheet colours reach the palette when a widget is polished, which normally waits
        // until it is shown; these never are.
        w->ensurePolished();
        const QPalette p = w->palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Text), text);
        const QColor hint = p.color(QPalette::Active, QPalette::PlaceholderText);
        QCOMPARE(hint, PlaceholderInk::hintColour(text, p.color(QPalette::Active, QPalette::Base)));
        QVERIFY(hint.alpha() < 255);
    }
}

void tst_PlaceholderInk::chosenHintIsKept()
{
    QLineEdit edit;
    // Polishing first lets the automatic hint be set, so the test shows that a later choice isn't
    // overwritten.
    edit.ensurePolished();
    QPalette p = edit.palette();
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x20, 0x20));
    edit.setPalette(p);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::PlaceholderText), QColor(0x80, 0x20, 0x20));
}

void tst_PlaceholderInk::followsANewTextColour()
{
    QLineEdit edit;
    edit.ensurePolished();
    edit.setStyleSheet(QStringLiteral("color:red;"));
    // The first hint was derived from the old text colour; it has to be worked out again for red.
    edit.ensurePolished();
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::PlaceholderText),
             PlaceholderInk::hintColour(Qt::red, edit.palette().color(QPalette::Active, QPalette::Base)));
}

QTEST_MAIN(tst_PlaceholderInk)
#include "tst_PlaceholderInk.moc"
