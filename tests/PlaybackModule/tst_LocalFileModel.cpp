// The local list's compact rows and the model the table reads them through:
// the cells made from a row, the order of rows arriving in slices, rows
// shared between lists, the selection while rows arrive, and emptying.
#include "LocalFileList.h"
#include "LocalFileModel.h"
#include "LocalTableWidget.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Has no slash at the end; path() puts one between folder and name. The tests work on names and
// sizes alone and create no files.
const QString kFolder = QStringLiteral("/data/capture");

// All rows get 2048 bytes, so tests that check sizes build their rows themselves.
LocalFileList rowsNamed(const QStringList &names, const QString &folder = kFolder)
{
    LocalFileList rows;
    for (const QString &name : names)
        rows.append(folder, name, 2048);
    return rows;
}

QStringList column(const LocalFileModel &model, int column)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.text(row, column);
    return out;
}

} // namespace

class tst_LocalFileModel : public QObject
{
    Q_OBJECT
private slots:
    // Names read as device, channel and time, parted by underscores. The channel in a name is one
    // less than the one asked for: 12_1 is looked up as device 12, channel 2. Sizes are whole KB
    // rounded down, so 4096 bytes show 4 and 100 bytes show 0.
    void cellsOfARow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QStringList>("cells");   // time, type, channel, name, size
        QTest::newRow("recording") << "12_1_20260310080000.DAV" << qint64(4096)
                                   << QStringList{"2026-03-10 08:00:00", "Video", "Gate 2", "12_1_20260310080000", "4"};
        QTest::newRow("picture of an unnamed channel")
            << "12_7_20260310090000.jpg" << qint64(100)
            << QStringList{"2026-03-10 09:00:00", "Picture", "", "12_7_20260310090000", "0"};
        // With two times in the name the first one is shown.
        QTest::newRow("downloaded clip: the begin in the name")
            << "12_1_20260301090000_20260301091000.dav" << qint64(1 << 20)
            << QStringList{"2026-03-01 09:00:00", "Video", "Gate 2", "12_1_20260301090000_20260301091000", "1024"};
        QTest::newRow("no numbers") << "clip.dav" << qint64(0) << QStringList{"", "Video", "", "clip", "0"};
        // Month 13 and day 40 leave the time empty, while the channel is still read from the same
        // name.
        QTest::newRow("no such date") << "12_1_20261340000000.png" << qint64(0)
                                      << QStringList{"", "Picture", "Gate 2", "12_1_20261340000000", "0"};
        // The year keeps its leading zero and four digits.
        QTest::newRow("year of three digits") << "12_1_09990102030405.jpg" << qint64(0)
                                              << QStringList{"0999-01-02 03:04:05", "Picture", "Gate 2",
                                                             "12_1_09990102030405", "0"};
        // The name is cut at its last dot, so .v2 stays part of it.
        QTest::newRow("dots and other letters") << "12_1_门口.v2.dav" << qint64(0)
                                                << QStringList{"", "Video", "Gate 2", "12_1_门口.v2", "0"};
        // Without a suffix the type is Picture; among these rows it is .dav, in either case, that
        // gives Video.
        QTest::newRow("no suffix") << "12_1_20260310080000" << qint64(0)
                                   << QStringList{"2026-03-10 08:00:00", "Picture", "Gate 2", "12_1_20260310080000", "0"};
    }
    void cellsOfARow()
    {
        QFETCH(QString, name);
        QFETCH(qint64, bytes);
        QFETCH(QStringList, cells);
        LocalFileModel model;
        model.setTypeNames(QStringLiteral("Video"), QStringLiteral("Picture"));
        int asked = 0;
        model.setChannelName([&asked](int device, int channel) {
            ++asked;
            return device == 12 && channel == 2 ? QStringLiteral("Gate 2") : QString();
        });
        LocalFileList rows;
        QVERIFY(rows.append(kFolder, name, bytes));
        // The same file again makes a second row, as duplicates are kept. The checks below read
        // row 1, so they also cover a row that isn't the first.
        rows.append(kFolder, name, bytes);
        model.append(rows);
        QCOMPARE(model.rowCount(), 2);
        QStringList shown;
        for (int c = LocalFileModel::TimeColumn; c < LocalFileModel::ColumnCount; ++c)
            shown << model.text(1, c);
        QCOMPARE(shown, cells);
        // Shown numbers begin at 1, so row 1 is number 2.
        QCOMPARE(model.text(1, LocalFileModel::IndexColumn), QStringLiteral("2"));
        QCOMPARE(model.path(1), kFolder + QLatin1Char('/') + name);
        QCOMPARE(model.data(model.index(1, 0), Qt::UserRole).toString(), model.path(1));
        // One question a channel, however many rows show it.
        model.text(0, LocalFileModel::ChannelColumn);
        // Both rows have asked for their channel by now, so the first answer must have been kept.
        // A name without numbers may lead to no question at all.
        QVERIFY(asked <= 1);
    }

    void outsideTheTable()
    {
        LocalFileModel model;
        model.append(rowsNamed({"12_1_20260310080000.jpg"}));
        // With one row, row 1 is the first past the end. The answer is a null string, not just an
        // empty one.
        QVERIFY(model.text(1, LocalFileModel::IndexColumn).isNull());
        QVERIFY(model.text(-1, LocalFileModel::IndexColumn).isNull());
        QVERIFY(model.text(0, LocalFileModel::ColumnCount).isNull());
        QVERIFY(model.path(1).isNull());
        QVERIFY(!model.data(model.index(1, 0)).isValid());
        LocalFileList rows;
        QVERIFY(!rows.append(kFolder, QString(), 1));
        QVERIFY(!rows.append(kFolder, QString(70000, QLatin1Char('a')), 1));
        // Refused names leave no half-made row behind.
        QCOMPARE(rows.size(), 0);
        QVERIFY(rows.path(0).isNull());
        // No such row: the call returns false and writes through neither pointer, both null here.
        QVERIFY(!rows.channel(0, nullptr, nullptr));
    }

    // A file in the root must not come back with two slashes, nor a bare name with one put before
    // it.
    void pathsOfRows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("folder") << "/data/video/12_1_a.dav";
        QTest::newRow("root") << "/12_1_a.dav";
        QTest::newRow("bare name") << "12_1_a.dav";
    }
    void pathsOfRows()
    {
        QFETCH(QString, path);
        LocalFileList rows;
        QVERIFY(rows.appendPath(path, 0));
        QCOMPARE(rows.path(0), path);
        QCOMPARE(rows.fileName(0), QStringLiteral("12_1_a.dav"));
    }

    void slicesKeepTheirOrder()
    {
        // Slices of several sizes, across blocks and folders, numbered on.
        QStringList names;
        // BlockRows is 4096, as the path checked at that row shows, so these 4101 rows fill one
        // block's worth and run on past it. The padded number in a name tells its place.
        for (int i = 0; i < LocalFileList::BlockRows + 5; ++i)
            names << QStringLiteral("12_1_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        LocalFileModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.append(rowsNamed(names.mid(0, 3)));
        model.append(rowsNamed(names.mid(3, 1), QStringLiteral("/data/download")));
        model.append(LocalFileList());
        model.append(rowsNamed(names.mid(4)));
        // Four appends but three insertions: the empty slice announces nothing.
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(model.rowCount(), names.size());
        QStringList shownNames = column(model, LocalFileModel::NameColumn);
        for (QString &n : names)
            n.chop(4);
        QCOMPARE(shownNames, names);
        QCOMPARE(model.text(names.size() - 1, LocalFileModel::IndexColumn), QString::number(names.size()));
        QCOMPARE(model.path(3), QStringLiteral("/data/download/12_1_000003.jpg"));
        QCOMPARE(model.path(LocalFileList::BlockRows), kFolder + QStringLiteral("/12_1_004096.jpg"));
        // A block holds rows of many folders.
        LocalFileList many;
        // More folders than a single byte can number; wrapped at 256, row 256 would come back with
        // the folder /f0.
        for (int i = 0; i < 300; ++i)
            many.append(QStringLiteral("/f%1").arg(i), QStringLiteral("12_1_a.jpg"), i);
        QCOMPARE(many.path(299), QStringLiteral("/f299/12_1_a.jpg"));
        QCOMPARE(many.bytes(299), qint64(299));
        QCOMPARE(many.path(256), QStringLiteral("/f256/12_1_a.jpg"));
    }

    void sharedRowsStayAsTheyWere()
    {
        // A slice handed on shares its rows: later rows of either list go
        // elsewhere.
        LocalFileList slice = rowsNamed({"12_1_a.jpg"});
        LocalFileList shown;
        shown.append(slice);
        // Both lists now add a second row to the same shared first one. Each must see its own, b
        // here and c in the other.
        slice.append(kFolder, QStringLiteral("12_1_b.jpg"), 0);
        shown.append(kFolder, QStringLiteral("12_1_c.jpg"), 0);
        QCOMPARE(slice.size(), 2);
        QCOMPARE(slice.fileName(1), QStringLiteral("12_1_b.jpg"));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.fileName(0), QStringLiteral("12_1_a.jpg"));
        QCOMPARE(shown.fileName(1), QStringLiteral("12_1_c.jpg"));
        // Appending a list to itself must take the rows it had at the start: a, c becomes a, c, a,
        // c and then stops.
        shown.append(shown);
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.fileName(3), QStringLiteral("12_1_c.jpg"));
        // Freed from the end, a block at a time.
        QVERIFY(shown.releaseBlock());
        // The last block holds a single row here, so one release takes four rows to three.
        QCOMPARE(shown.size(), 3);
        // releaseBlock() returns false once nothing is left, which ends the loop.
        while (shown.releaseBlock()) {
        }
        QCOMPARE(shown.size(), 0);
        // Blocks freed by one list stay whole for the other that shares them.
        QCOMPARE(slice.fileName(1), QStringLiteral("12_1_b.jpg"));
        // Emptied, a list takes rows again from its start.
        shown.append(slice);
        shown.clear();
        QVERIFY(shown.fileName(0).isNull());
        shown.append(kFolder, QStringLiteral("12_1_d.jpg"), 0);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.fileName(0), QStringLiteral("12_1_d.jpg"));
        QCOMPARE(slice.size(), 2);
        QCOMPARE(slice.fileName(0), QStringLiteral("12_1_a.jpg"));
    }

    void selectionWhileRowsArriveAndAfterEmptying()
    {
        LocalTableWidget table;
        table.resize(600, 200);
        table.appendRows(rowsNamed({"12_1_a.jpg", "12_1_b.jpg"}));
        table.setCurrentCell(1, 2);
        table.appendRows(rowsNamed({"12_1_c.jpg"}));
        // New rows go in after the old ones, so the current row keeps both its number and its
        // file.
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(table.filePath(table.currentRow()), kFolder + QStringLiteral("/12_1_b.jpg"));
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        table.discardRows();
        QCOMPARE(table.rowCount(), 0);
        // An emptied table has current row -1, and filePath() answers that with a null string, so
        // the two can be chained without a check.
        QCOMPARE(table.currentRow(), -1);
        QVERIFY(table.filePath(table.currentRow()).isNull());
    }

    void emptyingFreesOverLaterTurns()
    {
        QStringList names;
        // Two blocks more than FreeBlocks, enough that freeing is still going on when clear()
        // returns.
        for (int i = 0; i < LocalFileList::BlockRows * (LocalFileModel::FreeBlocks + 2); ++i)
            names << QStringLiteral("12_1_%1.jpg").arg(i);
        LocalFileModel model;
        model.append(rowsNamed(names));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.clear();
        QCOMPARE(reset.count(), 1);
        // For the table the rows are gone at once with a single reset; what is left is the work of
        // freeing them.
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.isFreeing());
        // Rows of the next search arrive while the old ones are freed and
        // stay whole.
        model.append(rowsNamed({"12_2_new.jpg"}));
        // The wait runs the event loop, where the freeing goes on. No event was handled since
        // clear(), so the new row did arrive in the middle of it.
        QTRY_VERIFY(!model.isFreeing());
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.path(0), kFolder + QStringLiteral("/12_2_new.jpg"));
        // Emptying an empty list resets nothing.
        model.clear();
        model.clear();
        // The first of the two calls dropped one row and reset the model, the second found it
        // empty; with the reset from before that makes 2.
        QCOMPARE(reset.count(), 2);
        // Rows taken to be freed elsewhere are no longer freed here.
        const std::vector<LocalFileList> taken = model.takeDiscarded();
        // The loop hasn't run since the last clear(), so the one-row list is still waiting and is
        // handed over whole.
        QCOMPARE(int(taken.size()), 1);
        QCOMPARE(taken.front().fileName(0), QStringLiteral("12_2_new.jpg"));
        QVERIFY(!model.isFreeing());
        // Taking moves the lists out, so a second call finds none.
        QVERIFY(model.takeDiscarded().empty());
    }
};

// One of the tests shows rows in a table widget, so the program needs the QApplication made here.
QTEST_MAIN(tst_LocalFileModel)
#include "tst_LocalFileModel.moc"
