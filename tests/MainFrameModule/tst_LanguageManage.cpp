/*
 * Feeds LanguageManage with small language.ini files and checks the list it reads, the translation
 * files it accepts and the result of loading an entry. init() makes a new temporary folder the
 * working directory and answers message boxes with a hook that keeps their texts in m_messages.
 * LanguageManage reads the list when it is constructed, so a test writes the file first and only
 * then creates the object. cleanup() removes the hook and restores the directory before the folder
 * goes.
 */
#include "DataFolder.h"
#include "LanguageManage.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class tst_LanguageManage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parse_data();
    void parse();
    void missingFileReportsAndLeavesListEmpty();
    void indexOutsideListReports_data();
    void indexOutsideListReports();
    void filesOutsideLanguageFolderRefused_data();
    void filesOutsideLanguageFolderRefused();
    void shippedChineseTranslationLoads();
    void comboGetsNamesAndIndexes();
    void shippedChineseTranslatesQtsOwnTexts();

private:
    void writeIni(const QByteArray &content);

    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QStringList m_messages;
};

void tst_LanguageManage::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    m_messages.clear();
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

void tst_LanguageManage::cleanup()
{
    ZMessageBox::setAnswerHook(nullptr);
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

// Writes into the working directory that init() set; the file is flushed and closed when f goes
// out of scope. A failed open ends only this helper, and the calling test goes on.
void tst_LanguageManage::writeIni(const QByteArray &content)
{
    QFile f(QStringLiteral("language.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void tst_LanguageManage::parse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("comment and two") << QByteArray("#list\nEnglish\nChinese-zh.qm\n")
                                     << QStringList{"English", "Chinese-zh.qm"};
    QTest::newRow("crlf") << QByteArray("#list\r\nEnglish\r\nChinese-a.qm-b.qm\r\n")
                          << QStringList{"English", "Chinese-a.qm-b.qm"};
    // Indexes count blank lines but not lines that start with #, so the Chinese entry is 2 here.
    QTest::newRow("blank line takes an index") << QByteArray("English\n\nChinese-zh.qm\n")
                                               << QStringList{"English", "", "Chinese-zh.qm"};
    QTest::newRow("blanks before # are an entry") << QByteArray("  #x\n")
                                                  << QStringList{"  #x"};
    QTest::newRow("utf-8 name, no final newline") << QByteArray("简体中文-vmsclient_zh_CN.qm")
                                                  << QStringList{QString::fromUtf8("简体中文-vmsclient_zh_CN.qm")};
}

void tst_LanguageManage::parse()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, entries);
    writeIni(content);
    LanguageManage manage;
    QCOMPARE(manage.languageList(), entries);
    QVERIFY(m_messages.isEmpty());
}

void tst_LanguageManage::missingFileReportsAndLeavesListEmpty()
{
    LanguageManage manage;
    QVERIFY(manage.languageList().isEmpty());
    QCOMPARE(m_messages.size(), 1);
    // The first message adds further text under the headline; the one from loadLanguage(0) on the
    // empty list is the headline alone.
    QVERIFY(m_messages.first().startsWith(QLatin1String("Language failed to load!\n")));
    QVERIFY(m_messages.first().size() > int(qstrlen("Language failed to load!\n")));
    QCOMPARE(manage.loadLanguage(0), 0);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.last(), QStringLiteral("Language failed to load!"));
}

void tst_LanguageManage::indexOutsideListReports_data()
{
    QTest::addColumn<int>("index");
    // Two entries are written, so 0 and 1 are valid and 2 is the first index past the end.
    QTest::newRow("past the end") << 2;
    QTest::newRow("negative") << -1;
}

void tst_LanguageManage::indexOutsideListReports()
{
    QFETCH(int, index);
    writeIni("English\nChinese-zh.qm\n");
    LanguageManage manage;
    QCOMPARE(manage.loadLanguage(index), 0);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Language failed to load!")});
}

// An entry is a display name, then file names, each after a dash. Names with a path part are
// refused one by one: in the absolute row /etc/evil.qm goes and ok.qm stays.
void tst_LanguageManage::filesOutsideLanguageFolderRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("plain") << "Chinese-a.qm-b.qm" << QStringList{"a.qm", "b.qm"} << QStringList{};
    QTest::newRow("absolute") << "X-/etc/evil.qm-ok.qm" << QStringList{"ok.qm"} << QStringList{"/etc/evil.qm"};
    QTest::newRow("climbing") << "X-../evil.qm" << QStringList{} << QStringList{"../evil.qm"};
    QTest::newRow("backslash") << "X-..\\evil.qm" << QStringList{} << QStringList{"..\\evil.qm"};
    QTest::newRow("sub folder") << "X-sub/x.qm" << QStringList{} << QStringList{"sub/x.qm"};
    QTest::newRow("dot dot alone") << "X-.." << QStringList{} << QStringList{".."};
    // A dash with nothing after it yields one empty file name, while an entry with no dash yields
    // no file at all.
    QTest::newRow("trailing dash") << "X-" << QStringList{""} << QStringList{};
    QTest::newRow("no files") << "English" << QStringList{} << QStringList{};
}

void tst_LanguageManage::filesOutsideLanguageFolderRefused()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, refused);
    QStringList gotRefused;
    QCOMPARE(LanguageManage::translationFiles(entry, &gotRefused), kept);
    QCOMPARE(gotRefused, refused);
}

void tst_LanguageManage::shippedChineseTranslationLoads()
{
    // The .qm files are built into the language folder beside the programs.
    QVERIFY(QFile::exists(LanguageManage::languageFolder() + QStringLiteral("/vmsclient_zh_CN.qm")));
    // The # line takes no index, which makes the Chinese entry 1 and the one without a file name
    // 2.
    writeIni("#languages\nEnglish-vmsclient_en.qm\n简体中文-vmsclient_zh_CN.qm\nBroken-\n");
    {
        // The block ends the object's life, so that the check after it sees the text untranslated
        // again.
        LanguageManage manage;
        QCOMPARE(manage.loadLanguage(1), 1);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit the program?"),
                 QString::fromUtf8("确定退出程序吗？"));
        QCOMPARE(manage.loadLanguage(2), 0);
    }
    // The translators go with the instance.
    QCOMPARE(QCoreApplication::translate("MainWindow", "Exit the program?"), QStringLiteral("Exit the program?"));
}

void tst_LanguageManage::comboGetsNamesAndIndexes()
{
    writeIni("#x\nEnglish\n\nChinese-zh.qm\n");
    LanguageManage manage;
    QComboBox combo;
    manage.fillLanguageCombo(&combo);
    // A null combo box is accepted; the real one keeps its three items.
    manage.fillLanguageCombo(nullptr);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("English"));
    QCOMPARE(combo.itemText(1), QString());
    QCOMPARE(combo.itemText(2), QStringLiteral("Chinese"));
    // The item data is the index in the list, as loadLanguage() takes it; only the part before the
    // dash is shown.
    QCOMPARE(combo.itemData(2).toInt(), 2);
}

// Buttons Qt's own widgets make (the remote configuration's OK, the save-as
// progress's Cancel) read Chinese with the shipped language list's Chinese line.
void tst_LanguageManage::shippedChineseTranslatesQtsOwnTexts()
{
    QString error;
    // Puts the shipped defaults, the language list among them, into the temporary folder for
    // LanguageManage to read.
    QVERIFY2(DataFolder::seedDefaults(QDir::currentPath(), &error), qPrintable(error));
    LanguageManage manage;
    QCOMPARE(manage.languageList().size(), 2);
    // Loaded before the widgets are made, since they ask for their button texts on construction.
    manage.loadLanguage(1);
    QDialogButtonBox buttons(QDialogButtonBox::Ok);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QString::fromUtf8("确定"));
    QProgressDialog progress;
    // QProgressDialog has no getter for its Cancel button, so it is looked up among the children.
    QPushButton *cancel = progress.findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString::fromUtf8("取消"));
}

QTEST_MAIN(tst_LanguageManage)
#include "tst_LanguageManage.moc"
