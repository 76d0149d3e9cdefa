/*
 * These Qt tests check how a Theme object turns files on disk into titles, colours, fonts,
 * pictures and a skin choice. Each test gets its own empty temporary directory as the current
 * directory, writes relative files such as Theme/tc.ini or config.ini into it, and only then
 * builds a Theme. That order matters, because the tests expect the values right after
 * construction, without a separate load call. The skin tests then switch skins at run time and
 * watch the signal that reports the switch.
 */
#include "Theme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The temporary directory starts empty, so the parent must be created first. For a bare name
    // such as config.ini the parent is ".", which already exists.
    QDir().mkpath(QFileInfo(path).path());
    // The local QFile closes and flushes when the helper returns, so the bytes are on disk before
    // a Theme reads them.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void writePicture(const QString &path, int w, int h, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    QVERIFY(img.save(path, "PNG"));
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_previousDir;

private slots:
    // Runs before every test function and every data row, so files from one row can't reach the
    // next.
    void init()
    {
        m_previousDir = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
    }

    void cleanup()
    {
        // Leave the temporary directory before deleting it; some platforms refuse to remove the
        // current directory, and relative paths would otherwise point nowhere.
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    void withoutFilesEverythingIsEmpty()
    {
        Theme t;
        QVERIFY(t.mainTitle().isEmpty());
        QVERIFY(t.subTitle().isEmpty());
        QVERIFY(t.versionString().isEmpty());
        QCOMPARE(t.mainTitlePos(), QPoint(0, 0));
        QCOMPARE(t.subTitlePos(), QPoint(0, 0));
        for (const QColor &c : {t.themeColor(), t.mainTitleColor(), t.subTitleColor()}) {
            // A default-constructed QColor is invalid, so missing keys must produce a real opaque
            // black instead.
            QVERIFY(c.isValid());
            QCOMPARE(c, QColor(0, 0, 0, 255));
        }
        // 50 is normal and 75 is bold on QFont's 0 to 99 weight scale.
        QCOMPARE(t.mainTitleFont().weight(), 50);
        QCOMPARE(t.subTitleFont().pixelSize(), QFont().pixelSize());
        QCOMPARE(t.mainTitleFont().family(), QFont().family());
        QVERIFY(t.logoPixmap(true).isNull());
        QVERIFY(t.logoPixmap(false).isNull());
        QVERIFY(t.progressMainEn().isNull());
        QVERIFY(t.progressBarCenter().isNull());
        QVERIFY(t.loginLogoRect().isEmpty());
        QVERIFY(t.loginLogoPath().isEmpty());
        QVERIFY(t.isDefaultSkin());
        QVERIFY(t.skinPath().isEmpty());
    }

    void brandingFromTcIni()
    {
        writePicture("Theme/logo.png", 40, 30, Qt::red);
        writePicture("Theme/left.png", 10, 8, Qt::green);
        // The title literal is split after \x9c because "b" and "e" are hex digits and would
        // otherwise be read as part of the escape. The two bytes are the UTF-8 form of one letter.
        writeFile("Theme/tc.ini",
                  "[MAIN_TITLE]\nstring=Wachturm \xc3\x9c" "bersicht\nx=12\ny=34\nfont=DejaVu Sans\n"
                  "font_bold=1\nfont_size=22\nfont_rgb_r=10\nfont_rgb_g=20\nfont_rgb_b=30\n"
                  "[SUB_TITLE]\nstring=Desk\nx=5\ny=6\nfont_bold=2\nfont_size=0\n"
                  "font_rgb_r=300\nfont_rgb_g=-4\n"
                  "[string]\nversion=V 2.0\n"
                  "[color]\nRGB_R=38\nRGB_G=92\nRGB_B=140\n"
                  "[img]\nlogo=Theme/logo.png\nprogress_bar_left=Theme/left.png\n"
                  "progress_bar_right=Theme/nothing.png\n"
                  "[loginwindow]\nlogo=Theme/login.png\nlogo_x=10\nlogo_y=20\nlogo_w=100\nlogo_h=50\n");
        Theme t;
        QCOMPARE(t.mainTitle(), QString::fromUtf8("Wachturm \xc3\x9c" "bersicht"));
        QCOMPARE(t.mainTitlePos(), QPoint(12, 34));
        QCOMPARE(t.mainTitleFont().weight(), 75);
        QCOMPARE(t.mainTitleFont().pixelSize(), 22);
        QCOMPARE(t.mainTitleFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(t.mainTitleColor(), QColor(10, 20, 30, 255));
        QCOMPARE(t.subTitleFont().weight(), 50);          // font_bold 2 is not bold
        // Red 300 becomes 255, green -4 becomes 0, and the absent blue key counts as 0.
        QCOMPARE(t.subTitleColor(), QColor(255, 0, 0, 255));  // out of range is clamped
        QCOMPARE(t.versionString(), QStringLiteral("V 2.0"));
        QCOMPARE(t.themeColor(), QColor(38, 92, 140));
        QCOMPARE(t.logoPixmap(true).size(), QSize(40, 30));
        // No skin logo: the logo stands in for it.
        QCOMPARE(t.logoPixmap(false).size(), QSize(40, 30));
        QCOMPARE(t.progressBarLeft().size(), QSize(10, 8));
        // nothing.png is named in the ini file but never written, so the result is a null pixmap.
        QVERIFY(t.progressBarRight().isNull());
        const QRect r = t.loginLogoRect();
        QCOMPARE(r.left(), 10);
        QCOMPARE(r.top(), 20);
        // QRect's right and bottom are the last pixels inside: 10 + 100 - 1 = 109 and 20 + 50 - 1
        // = 69.
        QCOMPARE(r.right(), 109);
        QCOMPARE(r.bottom(), 69);
        // login.png is never created here, so the path comes back as configured, whether or not
        // the file exists.
        QCOMPARE(t.loginLogoPath(), QStringLiteral("Theme/login.png"));
    }

    void skinChoice_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("defaultSkin");
        // A null string means that no config.ini is written at all.
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("built-in") << ":/skin/skin_1" << true;
        QTest::newRow("built-in, other case") << ":/SKIN/Skin_1" << true;
        // The file exists but holds no image data, so the choice falls back to the default skin
        // and skinPath() stays empty.
        QTest::newRow("unloadable") << "skins/broken.png" << true;
        QTest::newRow("custom") << "skins/blue.png" << false;
    }

    void skinChoice()
    {
        QFETCH(QString, configured);
        QFETCH(bool, defaultSkin);
        writePicture("skins/blue.png", 64, 48, Qt::blue);
        writeFile("skins/broken.png", "garbage");
        if (!configured.isNull())
            writeFile("config.ini", "[skin]\nskinPath=" + configured.toUtf8() + "\n");
        Theme t;
        QCOMPARE(t.isDefaultSkin(), defaultSkin);
        QCOMPARE(t.skinPath(), defaultSkin ? QString() : configured);

        // The spy is attached after construction and so counts only what setSkin() emits. One
        // signal is expected even when the same skin is chosen again.
        QSignalSpy spy(&t, &Theme::changedToDefaultSkin);
        t.setSkin(configured);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), defaultSkin);
    }

    void backToBuiltInKeepsCustomPath()
    {
        writePicture("skins/blue.png", 64, 48, Qt::blue);
        Theme t;
        t.setSkin("skins/blue.png");
        QVERIFY(!t.isDefaultSkin());
        QCOMPARE(t.skinPixmap(false).size(), QSize(64, 48));
        QSignalSpy spy(&t, &Theme::changedToDefaultSkin);
        t.setSkin(Theme::defaultSkinPath());
        QVERIFY(t.isDefaultSkin());
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        // A non-empty skinPath() therefore doesn't prove that a custom skin is active;
        // isDefaultSkin() tells that.
        QCOMPARE(t.skinPath(), QStringLiteral("skins/blue.png"));
    }

    void shippedBrandingIsComplete()
    {
        // Registers the compiled-in resources explicitly, which is needed when they are linked
        // from a static library; otherwise ":/defaults/Theme" could be empty.
        Q_INIT_RESOURCE(defaults);
        QDirIterator it(":/defaults/Theme");
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = "Theme/" + it.fileName();
            QDir().mkpath("Theme");
            // QFile::copy() doesn't overwrite, so this relies on the fresh directory from init().
            QVERIFY(QFile::copy(from, to));
        }
        Theme t;
        QVERIFY(!t.mainTitle().isEmpty());
        QVERIFY(!t.versionString().isEmpty());
        // The version window puts "Version:" before it.
        QVERIFY2(!t.versionString().startsWith(QLatin1String("version"), Qt::CaseInsensitive),
                 qPrintable(t.versionString()));
        QVERIFY(t.themeColor().isValid());
        QVERIFY(!t.logoPixmap(true).isNull());
        QVERIFY(!t.logoPixmap(false).isNull());
        QVERIFY(!t.progressMainEn().isNull());
        QVERIFY(!t.progressMainZhCN().isNull());
        // The splash bar runs from x 67 to 382 at y 163..171.
        QVERIFY(t.progressMainEn().width() >= 383);
        // Pixels count from 0, so reaching x 382 and y 171 takes at least 383 columns and 172
        // rows.
        QVERIFY(t.progressMainEn().height() >= 172);
        QCOMPARE(t.progressBarLeft().size(), QSize(10, 8));
        QCOMPARE(t.progressBarCenter().size(), QSize(5, 8));
        QCOMPARE(t.progressBarRight().size(), QSize(10, 8));
        QVERIFY(QFile::exists(t.loginLogoPath()));
        QVERIFY(!t.loginLogoRect().isEmpty());
    }

    void scaledSkinFollowsMainWindow()
    {
        writePicture("skins/blue.png", 64, 48, Qt::blue);
        Theme t;
        t.setSkin("skins/blue.png");
        QCOMPARE(t.skinPixmap(true).size(), QSize(64, 48));   // no main window yet
        QWidget window;
        window.resize(300, 200);
        t.setMainWindow(&window);
        QCOMPARE(t.skinPixmap(true).size(), QSize(300, 200));
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        // The input is in global coordinates. Adding the window's origin and expecting (5, 6) back
        // holds wherever the window lies, and the size must not change.
        const QRect mapped = t.mapRectToMainWindow(QRect(origin + QPoint(5, 6), QSize(10, 10)));
        QCOMPARE(mapped, QRect(QPoint(5, 6), QSize(10, 10)));
    }
};

// Supplies main() with an application object, which the pixmaps and the QWidget need. The moc file
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTheme)
#include "tst_Theme.moc"
