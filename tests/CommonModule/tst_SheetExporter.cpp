/*
 * Exports tables in two ways and compares what comes back. Some tests write raw lines to the
 * exporter program and look at its exit code, its standard error and the file; the others call
 * SheetExporter in the order start, settings and rows, finish, and then read the workbook. Many
 * share one temporary folder and keep apart by file name, while those that count or plant work
 * folders take a folder of their own. The exporter works in a marked folder beside its target, so
 * several tests also check what stands there before and after an export.
 */
#include "MarkingTranslator.h"
#include "SheetExporter.h"
#include "XlsxReadBack.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The exporter program and the client class that feeds it, checked by
// reading the written workbook back.
class tst_SheetExporter : public QObject
{
    Q_OBJECT

private:
    // Shared by the slots and removed with the test object. Rows of one data table reuse a file
    // name, so a slot that checks whether its file exists has to allow for what the row before
    // left.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The work folder an exporter of target leaves when killed half way.
    static QString leftByKilledExporter(const QString &target);
    static bool markWritten(const QString &folder);

private slots:
    void programReadsItsLines_data();
    void programReadsItsLines();
    void textsComeBackAsWritten();
    void widthsAndHeightsReachTheSheet();
    void hostileTextsAreMendedAndSaid_data();
    void hostileTextsAreMendedAndSaid();
    void plantedLinksAreNeverWrittenThrough_data();
    void plantedLinksAreNeverWrittenThrough();
    void numberColumnHoldsWholeNumbersOnly();
    void longTablesGoOnOverFurtherSheets_data();
    void longTablesGoOnOverFurtherSheets();
    void sheetSizeOutsideItsRangeIsRefused_data();
    void sheetSizeOutsideItsRangeIsRefused();
    void failuresAreReported_data();
    void failuresAreReported();
    void failuresAreSaidInTheCurrentLanguage();
    void aFailedTemporaryWriteFailsTheExport();
    void foldersOfKilledExportersAreCleared_data();
    void foldersOfKilledExportersAreCleared();
    void otherFoldersOfThatNameStay_data();
    void otherFoldersOfThatNameStay();
    void suffixIsAddedOnlyWhenMissing_data();
    void suffixIsAddedOnlyWhenMissing();
};

// Raw input straight to the program: what it accepts, what it refuses, and
// that a refused table leaves no file behind.
void tst_SheetExporter::programReadsItsLines_data()
{
    // A line is one record of tab-separated fields: R and H take a height and then the cells, W a
    // column and its width, N a column. END closes the table.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QVector<QStringList>>("rows");
    QTest::addColumn<QString>("error");

    // A tab, line break, carriage return or backslash inside a cell arrives as a backslash and a
    // letter or a second backslash, since the raw characters separate fields and lines. The first
    // cell, a, backslash, t, b, is thus one cell holding a tab and not two cells.
    QTest::newRow("escapes") << QByteArray("R\t0\ta\\tb\tc\\nd\te\\\\f\tg\\rh\nEND\n") << true
                             << QVector<QStringList>{{"a\tb", "c\nd", "e\\f", "g\rh"}} << QString();
    QTest::newRow("an empty sheet") << QByteArray("END\n") << true << QVector<QStringList>() << QString();
    // Two tabs in a row enclose an empty cell; if it were dropped, b would move from the second
    // column to the first.
    QTest::newRow("empty cells keep their places")
        << QByteArray("R\t0\t\tb\t\td\nEND\n") << true << QVector<QStringList>{{"", "b", "", "d"}} << QString();
    QTest::newRow("unknown escape") << QByteArray("R\t0\ta\\xb\nEND\n") << false << QVector<QStringList>()
                                    << QStringLiteral("line 1: unknown escape");
    QTest::newRow("dangling escape") << QByteArray("R\t0\tab\\\nEND\n") << false << QVector<QStringList>()
                                     << QStringLiteral("line 1: dangling escape");
    // When the feeding process dies, the pipe just ends, which looks like the end of a table. END
    // tells a whole table from one cut short.
    QTest::newRow("cut off before END") << QByteArray("R\t0\ta\nR\t0\tb\n") << false
                                        << QVector<QStringList>() << QStringLiteral("without END");
    QTest::newRow("unknown record") << QByteArray("R\t0\ta\nX\t1\nEND\n") << false << QVector<QStringList>()
                                    << QStringLiteral("line 2: unknown record");
    QTest::newRow("width without a number") << QByteArray("W\t1\twide\nEND\n") << false
                                            << QVector<QStringList>() << QStringLiteral("line 1: a column width");
    QTest::newRow("row without a height") << QByteArray("R\nEND\n") << false << QVector<QStringList>()
                                          << QStringLiteral("line 1: a row needs a height");
    QTest::newRow("number column without its column") << QByteArray("N\tfirst\nEND\n") << false
                                                      << QVector<QStringList>()
                                                      << QStringLiteral("line 1: a number column");
    QTest::newRow("text after END") << QByteArray("END\nR\t0\ta\n") << false << QVector<QStringList>()
                                    << QStringLiteral("text after END");
    QTest::newRow("header on top") << QByteArray("H\t20\tNo\tTime\nR\t0\t1\ta\nEND\n") << true
                                   << QVector<QStringList>{{"No", "Time"}, {"1", "a"}} << QString();
    // The line named is that of the second record, counted from 1: the header there can no longer
    // stand on top.
    QTest::newRow("header after a row") << QByteArray("R\t0\ta\nH\t0\tNo\nEND\n") << false
                                        << QVector<QStringList>() << QStringLiteral("line 2: a header comes once");
    QTest::newRow("second header") << QByteArray("H\t0\tNo\nH\t0\tNo\nEND\n") << false
                                   << QVector<QStringList>() << QStringLiteral("line 2: a header comes once");
}

void tst_SheetExporter::programReadsItsLines()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, written);
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, error);

    const QString file = path(QStringLiteral("raw.xlsx"));
    // The rows share this name, and a workbook from the row before would make a refused table look
    // written.
    QFile::remove(file);
    QProcess program;
    program.start(SheetExporter::defaultProgram(), {file});
    QVERIFY(program.waitForStarted());
    program.write(input);
    // Ends the program's input. Without it the table cut off before END would never be seen to
    // end, and the wait below would run out.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode() == 0, written);
    QCOMPARE(QFile::exists(file), written);
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
    if (!written) {
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains(error), qPrintable(said));
        // One line exactly: the reason is given once, with nothing after it.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        return;
    }
    const XlsxSheet sheet = readXlsxSheet(file);
    QVERIFY(sheet.readable);
    QCOMPARE(sheet.rows, rows);
}

void tst_SheetExporter::textsComeBackAsWritten()
{
    // Cells that a spreadsheet would change if it judged them by their look: formulas, a number
    // with leading zeros, an exponent, markup, tabs and line breaks. Guessing would turn 0012 into
    // 12 and the formula into its result.
    const QVector<QStringList> table{
        {QStringLiteral("No"), QStringLiteral("Time"), QStringLiteral("Opinion")},
        {QStringLiteral("1"), QStringLiteral("=SUM(A1:A9)"), QStringLiteral("+1")},
        {QStringLiteral("2"), QStringLiteral("门口\t摄像机\n第二行"), QStringLiteral("back\\slash")},
        {QStringLiteral("3"), QStringLiteral("0012"), QStringLiteral("<b>&amp;</b>")},
        {QStringLiteral("4"), QStringLiteral("-@cmd|' /C calc'!A0"), QStringLiteral("1e+06")},
    };
    const QString file = path(QStringLiteral("texts.xlsx"));
    SheetExporter sheet;
    QVERIFY(sheet.start(file));
    for (const QStringList &row : table)
        sheet.addRow(row);
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));
    // Rows are counted as they were added, the one with the headings included: five here.
    QCOMPARE(sheet.rowCount(), table.size());

    const XlsxSheet read = readXlsxSheet(file);
    QVERIFY(read.readable);
    QCOMPARE(read.rows, table);
    // Equal texts are not enough, as a formula cell could show the same text; the kind of each
    // cell is checked too.
    QVERIFY(!read.hasFormula);
    QVERIFY(read.everyCellText);
}

void tst_SheetExporter::widthsAndHeightsReachTheSheet()
{
    const QString file = path(QStringLiteral("sizes.xlsx"));
    SheetExporter sheet;
    QVERIFY(sheet.start(file));
    sheet.setColumnWidth(1, 20);
    sheet.addRow({QStringLiteral("Order")}, 20);
    sheet.addRow({QStringLiteral("1")}, 16);
    // Added without a height, it comes back as 0, which here stands for a row that sets none.
    sheet.addRow({QStringLiteral("2")});
    QVERIFY(sheet.finish());
    const XlsxSheet read = readXlsxSheet(file);
    QCOMPARE(read.rowHeights, (QVector<double>{20, 16, 0}));
}

// Texts the sheet cannot carry as they are: characters its XML forbids are
// left out, a text longer than a cell holds is cut on a whole character, and
// the exporter says how many were cut.
void tst_SheetExporter::hostileTextsAreMendedAndSaid_data()
{
    // A character beyond 16 bits takes two QChars, a surrogate pair, which is what makes a cut
    // between them possible.
    const QString astral = QString::fromUcs4(U"\U0001F600");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("cut");

    QTest::newRow("non-characters") << QString("a") + QChar(0xFFFE) + "b" + QChar(0xFFFF) + "c" << "abc" << 0;
    // The literal is split after \x01 because the b that follows is a hex digit and would be read
    // into the escape. Of the three control characters only the tab is allowed in XML and stays.
    QTest::newRow("controls") << QString("a\x01" "b\x1f\tc") << "ab\tc" << 0;
    QTest::newRow("astral kept") << QString("x") + astral << QString("x") + astral << 0;
    // 32,767 characters is the most a cell of this format holds; the next row is one longer and
    // loses exactly that one.
    QTest::newRow("at the limit") << QString(32767, 'z') << QString(32767, 'z') << 0;
    QTest::newRow("one over") << QString(32768, 'z') << QString(32767, 'z') << 1;
    QTest::newRow("far over") << QString(100000, 'z') << QString(32767, 'z') << 1;
    // 32,766 letters and a pair make 32,768 units. A cut at 32,767 would leave the first half of
    // the pair, so the whole character goes and the text ends at 32,766.
    QTest::newRow("no half character at the cut")
        << QString(32766, 'z') + astral << QString(32766, 'z') << 1;
    // Forbidden characters are taken out before the length is measured: 32,768 units shrink to
    // 32,767, which fits, so no cell counts as cut.
    QTest::newRow("dropped characters do not count")
        << QString(32767, 'z') + QChar(0xFFFF) << QString(32767, 'z') << 0;
}

void tst_SheetExporter::hostileTextsAreMendedAndSaid()
{
    QFETCH(QString, cell);
    QFETCH(QString, written);
    QFETCH(int, cut);

    const QString file = path(QStringLiteral("hostile.xlsx"));
    SheetExporter sheet;
    QVERIFY(sheet.start(file));
    sheet.addRow({QStringLiteral("1"), cell});
    // A plain row after the mended one shows that mending a cell does not disturb what follows.
    sheet.addRow({QStringLiteral("2"), QStringLiteral("after")});
    // Cutting a text is no failure: finish() succeeds, and the loss is told through the count and
    // the note.
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));
    QCOMPARE(sheet.cutCellCount(), cut);
    QCOMPARE(sheet.noteString().isEmpty(), cut == 0);

    const XlsxSheet read = readXlsxSheet(file);
    QVERIFY(read.readable);
    QCOMPARE(read.rows, (QVector<QStringList>{{QStringLiteral("1"), written}, {"2", "after"}}));
}

// A link planted where the workbook is written, beside the target or at the
// target itself, is replaced by the workbook and never written through.
void tst_SheetExporter::plantedLinksAreNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("linkName");
    QTest::newRow("beside the target") << QStringLiteral("linked.xlsx.part");
    QTest::newRow("the target itself") << QStringLiteral("linked.xlsx");
}

void tst_SheetExporter::plantedLinksAreNeverWrittenThrough()
{
    QFETCH(QString, linkName);
    const QString victim = path(QStringLiteral("victim.txt"));
    const QString file = path(QStringLiteral("linked.xlsx"));
    // The row before leaves a workbook or a link under these names, and making a link over an
    // existing name fails. Removing a link takes away the link itself, not the file it leads to.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".part"));
    {
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
        v.write("keep me");
    }
    // The link leads to victim.txt, so a writer that opened the name in place would overwrite that
    // file.
    QVERIFY(QFile::link(victim, path(linkName)));

    SheetExporter sheet;
    QVERIFY(sheet.start(file));
    sheet.addRow({QStringLiteral("secret")});
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));

    QFile v(victim);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep me"));
    // The finished workbook has taken the name over as a regular file of its own; a link still
    // standing there would mean the data went elsewhere.
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(readXlsxSheet(file).rows, (QVector<QStringList>{{QStringLiteral("secret")}}));
    // The pattern asks for a dot after the whole name, so it finds the workbook's neighbours, a
    // forgotten work folder among them, but not the workbook. A link planted at the .part name is
    // still there, as it stands in nobody's way; apart from it nothing may be left.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("linked.xlsx.*")}, QDir::AllEntries | QDir::System),
             linkName == QLatin1String("linked.xlsx") ? QStringList() : QStringList{linkName});
}

// Only the whole numbers of a column marked for numbers become number cells;
// the header above them, texts in that column and numbers elsewhere stay text.
void tst_SheetExporter::numberColumnHoldsWholeNumbersOnly()
{
    // Below the header only 1 and -20 can become numbers. 007 would lose its zeros, 1.5 is not
    // whole, =1+2 would turn into a formula, and the last has 16 digits, one more than the 15
    // significant ones Excel keeps.
    const QVector<QStringList> table{
        {QStringLiteral("Order"), QStringLiteral("Phone")},
        {QStringLiteral("1"), QStringLiteral("0012")},
        {QStringLiteral("-20"), QStringLiteral("7")},
        {QStringLiteral("007"), QStringLiteral("x")},
        {QStringLiteral("1.5"), QString()},
        {QStringLiteral("=1+2"), QString()},
        {QStringLiteral("1234567890123456"), QString()},
    };
    const QString file = path(QStringLiteral("numbers.xlsx"));
    SheetExporter sheet;
    QVERIFY(sheet.start(file));
    // The headings go in as an ordinary row here, not through setHeader().
    sheet.addRow(table.first());
    sheet.setNumberColumn(0);
    for (int r = 1; r < table.size(); ++r)
        sheet.addRow(table.at(r));
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));

    const XlsxSheet read = readXlsxSheet(file);
    QVERIFY(read.readable);
    QVERIFY(!read.hasFormula);
    // Table row 1 stands in sheet row 2, so 1 and -20 are A2 and A3. The 7 beside them is a whole
    // number too, but its column is not marked and it stays text.
    QCOMPARE(read.nonTextCells, (QStringList{"A2", "A3"}));
    QCOMPARE(read.rows.at(1).at(0), QStringLiteral("1"));
    QCOMPARE(read.rows.at(2).at(0), QStringLiteral("-20"));
    QCOMPARE(read.rows.at(3).at(0), QStringLiteral("007"));
    QCOMPARE(read.rows.at(1).at(1), QStringLiteral("0012"));
    QCOMPARE(read.rows.at(4).at(0), QStringLiteral("1.5"));
    QCOMPARE(read.rows.at(5).at(0), QStringLiteral("=1+2"));
    QCOMPARE(read.rows.at(6).at(0), QStringLiteral("1234567890123456"));
}

// A table longer than a sheet goes on over further sheets: every row once, in
// order, the header (always text) and its height on top of each sheet, and
// each sheet with the first one's column widths.
void tst_SheetExporter::longTablesGoOnOverFurtherSheets_data()
{
    QTest::addColumn<int>("sheetRows");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QVector<int>>("rowsPerSheet"); // header included

    // With a header, a sheet of 4 rows has room for 3 of the table, so 3 rows fill it and a fourth
    // opens a second sheet with the header and that row: 4 and 2. Five rows on sheets of 3 go as
    // 2, 2 and 1, each with a header: 3, 3 and 2. Without a header all 3 rows of a sheet are the
    // table's.
    QTest::newRow("fills one sheet") << 4 << 3 << true << QVector<int>{4};
    QTest::newRow("one row over") << 4 << 4 << true << QVector<int>{4, 2};
    QTest::newRow("three sheets") << 3 << 5 << true << QVector<int>{3, 3, 2};
    QTest::newRow("no header") << 3 << 4 << false << QVector<int>{3, 1};
}

void tst_SheetExporter::longTablesGoOnOverFurtherSheets()
{
    QFETCH(int, sheetRows);
    QFETCH(int, rows);
    QFETCH(bool, header);
    QFETCH(QVector<int>, rowsPerSheet);

    const QStringList head{QStringLiteral("Order"), QStringLiteral("Text")};
    const QString file = path(QStringLiteral("sheets.xlsx"));
    SheetExporter sheet;
    // Set before start(), because the exporter program takes the size of a sheet as an argument
    // when it is started.
    sheet.setSheetRows(sheetRows);
    QVERIFY(sheet.start(file));
    sheet.setColumnWidth(1, 20);
    if (header)
        sheet.setHeader(head, 20);
    sheet.setNumberColumn(0);
    for (int i = 1; i <= rows; ++i)
        sheet.addRow({QString::number(i), QStringLiteral("row %1").arg(i)}, 16);
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));

    QCOMPARE(xlsxSheetCount(file), rowsPerSheet.size());
    const QMap<int, double> widths = readXlsxSheet(file, 1).columnWidths;
    QCOMPARE(widths.keys(), QList<int>{1});
    // Widths in the file include the cell's padding, so 20 may come back a little larger, but by
    // less than one.
    QVERIFY(widths.value(1) >= 20 && widths.value(1) < 21);
    QVector<QStringList> written;
    for (int n = 1; n <= rowsPerSheet.size(); ++n) {
        const XlsxSheet read = readXlsxSheet(file, n);
        QVERIFY(read.readable);
        QCOMPARE(read.rows.size(), rowsPerSheet.at(n - 1));
        // Compared with the first sheet's map as a whole, so a missing width fails as much as a
        // wrong or an extra one.
        QCOMPARE(read.columnWidths, widths);
        const int first = header ? 1 : 0;
        if (header) {
            QCOMPARE(read.rows.first(), head);
            QCOMPARE(read.rowHeights.first(), 20.0);
        }
        QStringList numbers;
        // Gathers the table's rows over the sheets and the names their first cells should have. On
        // a full sheet of 3 with a header, r runs over 1 and 2 and gives A2 and A3; A1, the
        // header, must not be among the number cells.
        for (int r = first; r < read.rows.size(); ++r) {
            written << read.rows.at(r);
            numbers << QStringLiteral("A%1").arg(r + 1);
        }
        QCOMPARE(read.nonTextCells, numbers);
    }
    // The size is compared first: it catches a row lost or doubled where one sheet passes to the
    // next, and keeps the loop below within the vector.
    QCOMPARE(written.size(), rows);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(written.at(i), (QStringList{QString::number(i + 1), QStringLiteral("row %1").arg(i + 1)}));
}

void tst_SheetExporter::sheetSizeOutsideItsRangeIsRefused_data()
{
    QTest::addColumn<QString>("rows");
    // One row a sheet would be used up by the header and leave none for the table, so 2 is the
    // smallest size that gets anywhere.
    QTest::newRow("a header alone") << "1";
    QTest::newRow("none") << "0";
    // A sheet of this format holds 1,048,576 rows, 2 to the power of 20; this is one more.
    QTest::newRow("more than a sheet holds") << "1048577";
    QTest::newRow("not a number") << "many";
}

void tst_SheetExporter::sheetSizeOutsideItsRangeIsRefused()
{
    QFETCH(QString, rows);
    const QString file = path(QStringLiteral("refused.xlsx"));
    QProcess program;
    program.start(SheetExporter::defaultProgram(), {QStringLiteral("--sheet-rows"), rows, file});
    QVERIFY(program.waitForStarted());
    program.write("R\t0\ta\nEND\n");
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished());
    // Asked before the exit code, which means nothing for a program that crashed.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("usage")));
    // The input is a valid table, so it is the argument alone that keeps the workbook from being
    // written.
    QVERIFY(!QFile::exists(file));
}

void tst_SheetExporter::failuresAreReported_data()
{
    // An empty program leaves the default one in place. Rows that cannot start fail in start(),
    // the others only in finish(), once the program has ended.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("error");

    QTest::newRow("no exporter program") << QStringLiteral("/nonexistent/vmsxlsx") << QStringLiteral("a.xlsx")
                                         << false << QStringLiteral("cannot be started");
    // /bin/false ends with an error and says nothing, so the class has to find words of its own.
    QTest::newRow("exporter fails silently") << QStringLiteral("/bin/false") << QStringLiteral("b.xlsx") << true
                                             << QStringLiteral("The exporter stopped.");
    // The program itself starts well and only then meets the missing folder, hence true here.
    QTest::newRow("folder does not exist") << QString() << QStringLiteral("missing/c.xlsx") << true
                                           << QStringLiteral("cannot be written in the chosen folder");
    QTest::newRow("no file name") << QString() << QString() << false << QStringLiteral("No file name");
}

void tst_SheetExporter::failuresAreReported()
{
    QFETCH(QString, program);
    QFETCH(QString, fileName);
    QFETCH(bool, starts);
    QFETCH(QString, error);

    SheetExporter sheet;
    if (!program.isEmpty())
        sheet.setProgram(program);
    // An empty name is passed on as it is; path() would put the folder in front and it would no
    // longer be empty.
    const QString file = fileName.isEmpty() ? QString() : path(fileName);
    QCOMPARE(sheet.start(file), starts);
    if (starts) {
        // 20,000 rows of at least 34 characters are over 680 KB, far more than the 64 KB a Linux
        // pipe usually holds. The program may have gone long before the last row, and addRow()
        // must neither hang nor bring the test down.
        for (int i = 0; i < 20000; ++i)
            sheet.addRow({QString::number(i), QStringLiteral("a row long enough to fill the pipe")});
        QVERIFY(!sheet.finish());
    }
    QVERIFY2(sheet.errorString().contains(error), qPrintable(sheet.errorString()));
    if (!file.isEmpty())
        QVERIFY(!QFile::exists(file));
}

// The program's reason is English; the operator reads it in the language
// the client runs in at that moment.
void tst_SheetExporter::failuresAreSaidInTheCurrentLanguage()
{
    // Puts the texts of the named context in angle brackets, so brackets in a message show that it
    // went through translation.
    MarkingTranslator marking({QStringLiteral("SheetExporter")});
    QCoreApplication::installTranslator(&marking);
    SheetExporter sheet;
    QVERIFY(sheet.start(path(QStringLiteral("nowhere/d.xlsx"))));
    sheet.addRow({QStringLiteral("a")});
    QVERIFY(!sheet.finish());
    // This reason starts from the program's English line, while the one below comes from the class
    // alone, as /bin/false says nothing; both have to be translated.
    QCOMPARE(sheet.errorString(), QStringLiteral("<The workbook cannot be written in the chosen folder.>"));
    SheetExporter silent;
    silent.setProgram(QStringLiteral("/bin/false"));
    QVERIFY(silent.start(path(QStringLiteral("e.xlsx"))));
    QVERIFY(!silent.finish());
    QCOMPARE(silent.errorString(), QStringLiteral("<The exporter stopped.>"));
    // The tests that follow are to see the plain texts again.
    QCoreApplication::removeTranslator(&marking);
}

// The writer's temporary files cannot grow past a small size (a file-size
// limit on the exporter, whose signal is ignored, so writes fail as on a full
// disk): the export fails and says so; no workbook with the rows that were
// written is left as if it were whole.
void tst_SheetExporter::aFailedTemporaryWriteFailsTheExport()
{
    const QString wrapper = path(QStringLiteral("limited.sh"));
    {
        // The inner scope closes the script before it is run, so that its text is out of the
        // buffer and on disk.
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A signal set to be ignored stays so across exec, and a write past the limit then returns
        // an error instead of ending the process. The shell counts the limit in blocks of 512
        // bytes, so 128 are 64 KB. With exec the exporter takes the shell's place, and QProcess
        // sees the exporter's own exit code; "$@" hands its arguments on.
        script.write("#!/bin/sh\ntrap '' XFSZ\nulimit -f 128\nexec '"
                     + SheetExporter::defaultProgram().toUtf8() + "' \"$@\"\n");
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString file = path(QStringLiteral("limited.xlsx"));
    SheetExporter sheet;
    sheet.setProgram(wrapper);
    QVERIFY(sheet.start(file));
    sheet.setHeader({QStringLiteral("Order"), QStringLiteral("Text")});
    // The texts alone come to more than 700 KB, well past the 64 KB limit on a single file.
    for (int i = 1; i <= 20000; ++i)
        sheet.addRow({QString::number(i), QStringLiteral("a row long enough to fill the pipe %1").arg(i)});
    QVERIFY(!sheet.finish());
    QVERIFY2(sheet.errorString().contains(QStringLiteral("cannot be written in the chosen folder")),
             qPrintable(sheet.errorString()));
    QVERIFY(!QFile::exists(file));
    // No dot in this pattern, unlike elsewhere: neither the workbook nor a work folder of that
    // name may remain.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("limited.xlsx*")}, QDir::AllEntries), QStringList());
}

// An exporter killed half way leaves its work folder beside the target: the
// next export to that target clears it, but never the folder of an exporter
// still writing, which finishes its own workbook. The workbook is written
// when the sheets are assembled at the end, and the writer library unlinks
// each temporary file just after making it: a kill at those moments leaves
// that file in the folder.
void tst_SheetExporter::foldersOfKilledExportersAreCleared_data()
{
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("leftBehind");
    QTest::newRow("killed") << true << QString();
    // The kill cannot be timed to these moments, so the test puts the file they would leave into
    // the folder by hand.
    QTest::newRow("killed assembling the workbook") << true << "sheet.xlsx";
    QTest::newRow("killed beside a temporary file") << true << "tmp.Iaz0iMa83t";
    QTest::newRow("still writing") << false << QString();
}

void tst_SheetExporter::foldersOfKilledExportersAreCleared()
{
    QFETCH(bool, killed);
    QFETCH(QString, leftBehind);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.xlsx"));
    // Reads the directory anew at each call, so the same lambda serves for waiting and for
    // checking. The finished kept.xlsx has nothing after its suffix and does not match.
    const auto workFolders = [&dir] {
        return QDir(dir.path()).entryList({QStringLiteral("kept.xlsx.*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    QProcess first;
    first.start(SheetExporter::defaultProgram(), {file});
    QVERIFY(first.waitForStarted());
    // No END follows, so the program goes on waiting for rows and its work folder stays in place
    // for as long as the test needs it.
    first.write("R\t0\tfirst\n");
    QVERIFY(first.waitForBytesWritten());
    // Polled, because the folder appears at some moment after the start, and a single look could
    // come too early.
    QTRY_COMPARE(workFolders().size(), 1);
    // Killed before its mark is whole, a folder is kept for good: the kill
    // comes once the exporter has marked it.
    QTRY_VERIFY(markWritten(dir.filePath(workFolders().value(0))));
    if (killed) {
        first.kill();
        QVERIFY(first.waitForFinished());
        // A killed process cannot tidy up; were the folder gone, the check further down would
        // prove nothing.
        QCOMPARE(workFolders().size(), 1);
    }
    if (!leftBehind.isEmpty()) {
        QFile half(dir.filePath(workFolders().value(0) + QLatin1Char('/') + leftBehind));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("half a sheet");
    }

    SheetExporter second;
    QVERIFY(second.start(file));
    second.addRow({QStringLiteral("second")});
    QVERIFY2(second.finish(), qPrintable(second.errorString()));
    // The second export succeeds whether or not the first still runs, so a foreign work folder
    // does not block the target.
    QCOMPARE(readXlsxSheet(file).rows, (QVector<QStringList>{{QStringLiteral("second")}}));
    QCOMPARE(workFolders().size(), killed ? 0 : 1);
    if (!killed) {
        // The first exporter ends its table only now and replaces the second one's workbook:
        // whoever finishes last has the target, and it then removes its own folder.
        first.write("END\n");
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished());
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(readXlsxSheet(file).rows, (QVector<QStringList>{{QStringLiteral("first")}}));
        QVERIFY(workFolders().isEmpty());
    }
}

// The exporter's mark in the folder is whole: its last line names the folder.
bool tst_SheetExporter::markWritten(const QString &folder)
{
    QFile mark(folder + QStringLiteral("/.vmsxlsx-work"));
    // The line break before the name makes sure that it fills a whole line and is not the tail of
    // a longer one; the one after it shows that the last line was written to its end.
    return mark.open(QIODevice::ReadOnly) && mark.readAll().endsWith('\n' + QFileInfo(folder).fileName().toUtf8() + '\n');
}

// Returns an empty string when no marked folder came about, and the caller checks for that:
// QVERIFY returns without a value and cannot be used in a function that has one.
QString tst_SheetExporter::leftByKilledExporter(const QString &target)
{
    const QFileInfo t(target);
    const auto workFolders = [&t] {
        return QDir(t.path()).entryList({t.fileName() + QStringLiteral(".*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    QProcess exporter;
    exporter.start(SheetExporter::defaultProgram(), {target});
    if (!exporter.waitForStarted())
        return QString();
    exporter.write("R\t0\tfirst\n");
    exporter.waitForBytesWritten();
    // Waits for the folder and its mark together, up to 30 seconds. A kill before the mark is
    // whole would leave a folder that no later export clears.
    const bool made = QTest::qWaitFor(
        [&] { return workFolders().size() == 1 && markWritten(t.dir().filePath(workFolders().value(0))); }, 30000);
    exporter.kill();
    exporter.waitForFinished();
    return made ? t.dir().filePath(workFolders().value(0)) : QString();
}

// Only what an exporter leaves is cleared: a user's folder of the same form
// of name stays as it is, also when it is owner-only and empty or holds a
// workbook as an exporter's does, or a file of the mark's name that the
// exporter did not write for that very folder (a copy of a left-over folder
// under the same name elsewhere, with the user's workbook in it, included);
// so does one that holds anything else, is open to others or is a link. An
// exporter's own, left behind, goes; given a file of the user's, only the
// exporter's files go, and the folder stays with the user's file.
void tst_SheetExporter::otherFoldersOfThatNameStay_data()
{
    // The form is also a key that the test takes apart: one beginning with "left behind" uses the
    // exporter's own folder, and one ending in " mark" gets a mark file. A new form has to keep to
    // this or it is set up as something else.
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("stays");
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("holding a workbook") << "workbook" << true;
    QTest::newRow("holding other files") << "files" << true;
    QTest::newRow("open to others") << "open" << true;
    QTest::newRow("a link") << "link" << true;
    QTest::newRow("an empty mark") << "empty mark" << true;
    QTest::newRow("a mark of other content") << "other mark" << true;
    QTest::newRow("a mark naming another folder") << "copied mark" << true;
    QTest::newRow("a mark of the exporter's text for its own name") << "own-name mark" << true;
    QTest::newRow("a copy of a left-over folder, holding a user's workbook") << "copied folder" << true;
    QTest::newRow("the exporter's own, left behind") << "left behind" << false;
    QTest::newRow("the exporter's own, left behind, then given a user's file") << "left behind, used" << true;
}

void tst_SheetExporter::otherFoldersOfThatNameStay()
{
    QFETCH(QString, form);
    QFETCH(bool, stays);
    QTemporaryDir dir;
    const QString markName = QStringLiteral("/.vmsxlsx-work");
    // The target's name, a dot and something more: the same form of name as a work folder of
    // mine.xlsx, so the name alone gives no ground to spare it.
    QString folder = dir.filePath(QStringLiteral("mine.xlsx.backup"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QByteArray mark;
    const bool own = form.startsWith(QLatin1String("left behind"));
    // A copy is made of a folder left beside the same target in another folder.
    const bool copy = form == QLatin1String("copied folder");
    if (own || copy || form == QLatin1String("copied mark")) {
        QVERIFY(!copy || QDir(dir.path()).mkdir(QStringLiteral("first")));
        // The target decides what the mark will say. The exporter's own folder is made for the
        // very workbook exported below, the copy's for one of the same name in another folder, and
        // the copied mark's for another workbook, so that it names a folder other than the one it
        // is put into.
        const QString left = leftByKilledExporter(dir.filePath(own ? "mine.xlsx" : copy ? "first/mine.xlsx" : "other.xlsx"));
        QVERIFY(!left.isEmpty());
        if (own) {
            folder = left;
        } else {
            QFile copied(left + markName);
            QVERIFY(copied.open(QIODevice::ReadOnly));
            mark = copied.readAll();
            QVERIFY(!mark.isEmpty());
        }
        // The copy keeps the name of the folder it was taken from, so the last line of its mark
        // fits it. A check of that name alone would take it for the exporter's own.
        if (copy)
            folder = dir.filePath(QFileInfo(left).fileName());
    }
    if (form == QLatin1String("own-name mark"))
        mark = "vmsxlsx work folder\nmine.xlsx.backup\n";
    // A user's file beside the mark: the workbook's name in a copy, another left behind.
    const QString usersFile = copy || form == QLatin1String("own-name mark") ? QStringLiteral("/sheet.xlsx")
                              : form == QLatin1String("left behind, used") ? QStringLiteral("/notes.txt")
                                                                           : QString();
    // Builds the user's folder, owner-only except for the form open to others, so that its
    // permissions do not set it apart in the other forms. For a link the real folder is made
    // elsewhere, and the permissions are set there.
    if (!own) {
        QVERIFY(QDir().mkdir(form == QLatin1String("link") ? elsewhere : folder));
        if (form == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, folder));
        QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(form == QLatin1String("link") ? elsewhere : folder,
                                      form == QLatin1String("open") ? ownerOnly | QFile::ReadOther | QFile::ExeOther
                                                                    : ownerOnly));
    }
    if (form == QLatin1String("other mark"))
        mark = "my own notes\n";
    // For these two forms the mark variable is still empty, so the file is made with nothing in
    // it; what counts is its name.
    QString inside = form == QLatin1String("files")      ? QStringLiteral("/notes.txt")
                     : form == QLatin1String("workbook") ? QStringLiteral("/sheet.xlsx")
                                                         : QString();
    // For the copy and the mark forms the file is the mark itself, with the text read or set
    // above, or none for the empty mark.
    if (form.endsWith(QLatin1String(" mark")) || copy)
        inside = markName;
    if (!inside.isEmpty()) {
        QFile made(folder + inside);
        QVERIFY(made.open(QIODevice::WriteOnly));
        QCOMPARE(made.write(mark), qint64(mark.size()));
    }
    const QByteArray usersText("the user's own sheet");
    if (!usersFile.isEmpty()) {
        QFile made(folder + usersFile);
        QVERIFY(made.open(QIODevice::WriteOnly));
        QCOMPARE(made.write(usersText), qint64(usersText.size()));
    }

    SheetExporter sheet;
    // An export to mine.xlsx is what sets off the clearing of folders left beside that target.
    QVERIFY(sheet.start(dir.filePath(QStringLiteral("mine.xlsx"))));
    sheet.addRow({QStringLiteral("a")});
    QVERIFY2(sheet.finish(), qPrintable(sheet.errorString()));
    QCOMPARE(QFileInfo::exists(folder), stays);
    if (!stays)
        return;
    // exists() follows a link, so it would also be content with a real folder in the link's place;
    // this asks about the name itself.
    QCOMPARE(QFileInfo(folder).isSymLink(), form == QLatin1String("link"));
    if (!inside.isEmpty()) {
        QFile kept(folder + inside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Staying is not enough, the content has to be unchanged as well.
        QCOMPARE(kept.readAll(), mark);
    }
    if (!usersFile.isEmpty()) {
        QFile kept(folder + usersFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), usersText);
    }
    // Of the exporter's own folder only the user's file is left; a copy
    // keeps the mark it was copied with.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Of the exporter's own folders only the one given notes.txt gets this far, and its mark must
    // be gone. The Hidden filter above matters here, since the mark's name begins with a dot and
    // would otherwise go unseen. mid(1) drops the leading slash.
    if (own)
        QCOMPARE(left, QStringList{usersFile.mid(1)});
    // The list is sorted by name, which puts the mark, with its dot, before sheet.xlsx.
    if (copy)
        QCOMPARE(left, (QStringList{markName.mid(1), usersFile.mid(1)}));
}

void tst_SheetExporter::suffixIsAddedOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain name") << "/tmp/alarms" << "/tmp/alarms.xlsx";
    QTest::newRow("already .xlsx") << "/tmp/alarms.xlsx" << "/tmp/alarms.xlsx";
    // The suffix is compared without regard to case and kept as the user typed it.
    QTest::newRow("upper-case suffix") << "/tmp/alarms.XLSX" << "/tmp/alarms.XLSX";
    // Another suffix is not replaced but added to, so the name chosen stays readable in the
    // result.
    QTest::newRow("other suffix") << "/tmp/alarms.xls" << "/tmp/alarms.xls.xlsx";
}

void tst_SheetExporter::suffixIsAddedOnlyWhenMissing()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SheetExporter::withXlsxSuffix(chosen), written);
}

// Needs no display: a QCoreApplication is enough for the processes and the translator used here.
QTEST_GUILESS_MAIN(tst_SheetExporter)
#include "tst_SheetExporter.moc"
