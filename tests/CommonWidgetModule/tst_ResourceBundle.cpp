// The picture bundle: everything the widgets name is there, and it is drawn.
#include "VmsResources.h"

#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QtTest>

// Checks the compiled-in pictures, style sheet and font substitution against what the sources ask
// for. One test scans the source text for resource paths with namedPaths and looks each of them
// up. The picture tests load by path alone, compare sizes and use isDrawn to tell a picture from a
// flat fill. initTestCase has to run first, since the slots below look things up in the resources.
class tst_ResourceBundle : public QObject
{
    Q_OBJECT

private:
    static QString sourceRoot() { return QDir::cleanPath(QStringLiteral(VMS_TEST_DATA_DIR "/../../../src")); }

    // Scans raw text, so paths in comments count too. The look-behind keeps out a colon that
    // follows a word, as in "qrc:/x/y". A dot is not in the character set, so ":/common/a.png"
    // yields ":/common/a", while "%" is, so a pattern such as ":/busyWidget/dot%1" stays whole.
    static QSet<QString> namedPaths(const QStringList &folders)
    {
        QSet<QString> out;
        // A path ends at a quote, a bracket, white space or another path.
        const QRegularExpression re(QStringLiteral(R"((?<![A-Za-z0-9_]):/[A-Za-z0-9_%/-]+)"));
        for (const QString &folder : folders) {
            QDirIterator it(sourceRoot() + '/' + folder, {"*.cpp", "*.h", "*.qss"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QString text = QString::fromUtf8(f.readAll());
                auto m = re.globalMatch(text);
                while (m.hasNext()) {
                    QString p = m.next().captured(0);
                    while (p.endsWith('/'))
                        p.chop(1);
                    // At least a folder and a name are required: ":/skin/" has been cut to
                    // ":/skin" above, has one slash and is dropped.
                    if (p.count('/') >= 2)
                        out.insert(p);
                }
            }
        }
        return out;
    }

    // Samples a grid of roughly 32 by 32 points and wants two different colours, so a single flat
    // or fully transparent fill fails. A 1280 pixel wide picture is read every 40 pixels; for a 16
    // pixel one 16 / 32 is 0, and qMax raises the step to 1, without which the loop would not end.
    static bool isDrawn(const QString &path)
    {
        const QImage img(path);
        if (img.isNull())
            return false;
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); y += qMax(1, img.height() / 32))
            for (int x = 0; x < img.width(); x += qMax(1, img.width() / 32))
                colours.insert(img.pixel(x, y));
        return colours.size() > 1;
    }

private slots:
    void initTestCase() { initResources(); }

    void everyNamedPathExists()
    {
        const QSet<QString> paths = namedPaths({"CommonWidgetModule", "resources/qss"});
        // A wrong source folder makes the scan come back empty, and the test would then pass
        // without having looked at anything.
        QVERIFY2(paths.size() > 30, "the scan found too few resource paths");
        QStringList missing;
        for (const QString &p : paths) {
            if (p.contains(QLatin1String("%1"))) {
                // A numbered family such as the busy dots: 1 must exist.
                QString first = p;
                // ":/busyWidget/dot%1" is looked up as ":/busyWidget/dot1"; a miss is reported in
                // the form the source uses.
                first.replace(QLatin1String("%1"), QLatin1String("1"));
                if (!QResource(first).isValid())
                    missing << p;
            } else if (!QResource(p).isValid()) {
                missing << p;
            }
        }
        // A QSet has no fixed order, so sorting keeps the failure text the same from run to run.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    }

    void picturesLoadWithoutExtensionAndAreDrawn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("check box") << ":/common/checkbox" << QSize(16, 16);
        QTest::newRow("camera") << ":/deviceTree/channel" << QSize(16, 16);
        QTest::newRow("folder") << ":/deviceTree/group" << QSize(16, 16);
        QTest::newRow("talk-back") << ":/deviceTree/istalk" << QSize(16, 16);
        QTest::newRow("trash") << ":/resourceManage/delete" << QSize(16, 16);
        QTest::newRow("trash pressed") << ":/resourceManage/delete_press" << QSize(16, 16);
        QTest::newRow("close hover") << ":/sysButton/exit-hover" << QSize(12, 12);
        QTest::newRow("busy dot 12") << ":/busyWidget/dot12" << QSize(66, 66);
        QTest::newRow("shadow") << ":/resourceManage/addpage" << QSize(683, 361);
        QTest::newRow("skin 1") << ":/skin/skin_1" << QSize(1280, 800);
        QTest::newRow("skin 4") << ":/skin/skin_4" << QSize(1280, 800);
    }

    void picturesLoadWithoutExtensionAndAreDrawn()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QPixmap pixmap(path);
        QVERIFY2(!pixmap.isNull(), qPrintable(path));
        QCOMPARE(pixmap.size(), size);
        QVERIFY2(isDrawn(path), qPrintable(path + " is blank"));
    }

    void buttonPicturesHaveStateForms()
    {
        for (const char *base : {":/resourceManage/delete", ":/resourceManage/modify", ":/resourceManage/setting",
                                 ":/common/checkbox_checked", ":/deviceTree/search"}) {
            const QImage plain(QString::fromLatin1(base));
            for (const char *suffix : {"_hover", "_pressed"}) {
                const QImage form(QString::fromLatin1(base) + QLatin1String(suffix));
                // A null image also differs from the plain one, so loading is checked before the
                // comparison.
                QVERIFY2(!form.isNull(), base);
                QVERIFY2(form != plain, base);
            }
        }
    }

    // Three points are probed: the corner is nearly clear, the left edge at half height has some
    // shadow, and the inside is white. qRgb sets alpha to 255, so the last comparison demands full
    // opacity as well.
    void shadowPictureIsTransparentOutsideAndWhiteInside()
    {
        const QImage img(QStringLiteral(":/resourceManage/addpage"));
        QVERIFY(qAlpha(img.pixel(0, 0)) < 40);
        QVERIFY(qAlpha(img.pixel(4, 180)) > 0);
        QCOMPARE(img.pixel(300, 180), qRgb(255, 255, 255));
    }

    void styleSheetAndCjkFont()
    {
        QFile qss(QStringLiteral(":/qss/oda740"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        QVERIFY(qss.readAll().contains("QPushButton"));
        QVERIFY(QFont::substitutes(QStringLiteral("Microsoft YaHei")).contains(QStringLiteral("WenQuanYi Micro Hei"), Qt::CaseInsensitive));
        // QFontInfo reports the font really matched, so this needs WenQuanYi Micro Hei on the
        // machine, not just the substitution entry checked above.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
    }
};

QTEST_MAIN(tst_ResourceBundle)
#include "tst_ResourceBundle.moc"
