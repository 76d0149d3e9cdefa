#include "PtzPictures.h"
#include "VmsResources.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Every picture the sources name (":/group/name" in a string literal or a
// style sheet) is in the bundles the program is built with; a missing one
// shows as an empty square or a blank button.
class tst_PictureBundle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesAreFoundInSources_data();
    void namesAreFoundInSources();
    void everyNamedPictureIsBuilt();

private:
    static QStringList literals(const QString &source);
    static QStringList namesIn(const QString &text);
    static QStringList pictureNames(const QString &source);
};

void tst_PictureBundle::initTestCase()
{
    initResources();
    PtzPictures::init();
}

// The string literals of a C++ source, comments left out and adjacent
// literals joined as the compiler joins them.
QStringList tst_PictureBundle::literals(const QString &source)
{
    QStringList found;
    QString current;
    bool open = false; // a literal (or a run of adjacent ones) is being read
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('/') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('/')) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('*')) {
            i = source.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A character literal: skip it, escapes included.
            for (++i; i < source.size() && source.at(i) != QLatin1Char('\''); ++i)
                if (source.at(i) == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            for (++i; i < source.size() && source.at(i) != QLatin1Char('"'); ++i) {
                if (source.at(i) == QLatin1Char('\\') && i + 1 < source.size())
                    ++i;
                current += source.at(i);
            }
            open = true;
            continue;
        }
        if (c.isSpace())
            continue;
        if (open) {
            found << current;
            current.clear();
            open = false;
        }
    }
    if (open)
        found << current;
    return found;
}

// Whole picture names in a text: a name completed by .arg() or by code
// ("…/%1", "…/") is not one.
QStringList tst_PictureBundle::namesIn(const QString &text)
{
    static const QRegularExpression name(QStringLiteral(":/[A-Za-z0-9_./-]+"));
    QStringList names;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int after = m.capturedEnd();
        if (m.captured().endsWith(QLatin1Char('/')) || (after < text.size() && text.at(after) == QLatin1Char('%')))
            continue;
        names << m.captured();
    }
    return names;
}

// Picture names in a C++ source; a literal name followed by `+ "_suffix"`
// also names the suffixed picture.
QStringList tst_PictureBundle::pictureNames(const QString &source)
{
    static const QRegularExpression suffixed(QStringLiteral(
        "\"(:/[A-Za-z0-9_./-]+)\"\\)?\\s*\\+\\s*(?:QStringLiteral|QLatin1String)?\\(?\"([_-][A-Za-z0-9_-]+)\""));
    QStringList names;
    for (const QString &literal : literals(source))
        names << namesIn(literal);
    auto it = suffixed.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        names << m.captured(1) + m.captured(2);
    }
    names.removeDuplicates();
    return names;
}

void tst_PictureBundle::namesAreFoundInSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("icon") << "b->setIcon(QIcon(QStringLiteral(\":/common/save\")));" << QStringList{":/common/save"};
    QTest::newRow("style sheet split over literals")
        << "s(\"QPushButton{ border-image:url(:/realCtrlBar/\"\n   \"joint_pressed); }\");"
        << QStringList{":/realCtrlBar/joint_pressed"};
    QTest::newRow("split at the prefix") << "s(\"url(:/\" \"a/b); }\");" << QStringList{":/a/b"};
    QTest::newRow("suffix added by code")
        << "set(base + QStringLiteral(\"x\")); set(QStringLiteral(\":/ptz/up\") + QStringLiteral(\"_hover\"));"
        << QStringList{":/ptz/up", ":/ptz/up_hover"};
    QTest::newRow("completed by arg or code") << "u(\":/realCtrlBar/spt%1\"); v(QStringLiteral(\":/event/\") + n);"
                                              << QStringList{};
    QTest::newRow("comments") << "// \":/a/b\"\n/* \":/c/d\" */ x = 1;" << QStringList{};
    QTest::newRow("character literal") << "if (c == '\"') f(\":/e/f\");" << QStringList{":/e/f"};
}

void tst_PictureBundle::namesAreFoundInSources()
{
    QFETCH(QString, source);
    QFETCH(QStringList, names);
    QCOMPARE(pictureNames(source), names);
}

void tst_PictureBundle::everyNamedPictureIsBuilt()
{
    const QString root = QStringLiteral(VMS_SOURCE_DIR);
    QStringList missing;
    QDirIterator it(root, {"*.cpp", "*.h", "*.qss"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The picture tool documents the naming scheme with made-up names.
        if (path.contains(QStringLiteral("/resources/tools/")))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString source = QString::fromUtf8(file.readAll());
        const QStringList names = path.endsWith(QLatin1String(".qss")) ? namesIn(source) : pictureNames(source);
        for (const QString &name : names) {
            if (!QFile::exists(name))
                missing << QStringLiteral("%1 (%2)").arg(name, path.mid(root.size() + 1));
        }
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\n") + missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_PictureBundle)
#include "tst_PictureBundle.moc"
