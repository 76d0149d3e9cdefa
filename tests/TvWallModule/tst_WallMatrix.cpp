/*
 * Checks the grid model behind the matrix editor and the binary matrix record built from it. A
 * helper sets up a store and a model with the same bindings; the tests then split, join and unjoin
 * cells and compare the layout as a short text. Committing returns the grid cells and puts the
 * virtual screens into the store's edit state, from where WallFinish::buildMatrix takes them
 * together with the bindings. The record is compared byte by byte at set offsets, so moving a
 * field in it breaks these tests.
 */
#include "VirtualMatrixRecord.h"
#include "WallEditFixture.h"
#include "WallFinish.h"
#include "WallMatrixModel.h"

#include <QtTest>

#include <cstring>

namespace {

const int Master = 12;
const QString Dcm = QStringLiteral("DCM2207-master");

// A rows x cols matrix of wall 5 whose cells hold output "O<n>" of Master,
// except the screen numbers in unbound.
struct Matrix
{
    // Must be declared before the model, which is initialised from its store. Members are built in
    // this order and destroyed in reverse, so the model goes first.
    WallEditFixture fixture;
    WallMatrixModel model{fixture.store()};

    // model2 applies to the last cell alone, which is enough to get a grid with two decoder
    // models.
    Matrix(int rows, int cols, QList<int> unbound = {}, const QString &model2 = QString())
    {
        TvWallManage *s = fixture.store();
        s->setEditMode(TvWallManage::EditNewWall);
        s->setEditMaster(Master);
        TvWallRecord wall;
        wall.id = 5;
        wall.master = Master;
        model.setWall(wall);
        model.split(rows, cols);
        for (int n = 1; n <= rows * cols; ++n) {
            if (unbound.contains(n))
                continue;
            // Screens count from 1 row by row, rows and columns from 0: with two columns, screen 3
            // lands at row 1, column 0.
            const DecodingRecord b = WallEditFixture::binding(5, Master, "O" + QByteArray::number(n), n,
                                                              (n - 1) / cols, (n - 1) % cols);
            // Each binding goes into the model and the edit state alike, since later checks read
            // it back from the store.
            model.setBinding(n, b, n == rows * cols && !model2.isEmpty() ? model2 : Dcm);
            s->updateEditDecoding(b);
        }
    }

    QList<VirtualScreenRecord> screens() const
    {
        QList<VirtualScreenRecord> out;
        fixture.store()->getEditVirtualScreens(out);
        return out;
    }
};

// Writes the cells row by row as row span x column span, with a dash for a cell covered by a
// block. A 2 x 2 grid with its top row joined reads "1x2 - 1x1 1x1".
QString shown(const WallMatrixModel &m)
{
    QString s;
    for (int i = 0; i < m.screenCount(); ++i) {
        const WallMatrixModel::Cell &c = m.cell(i);
        s += c.shown ? QStringLiteral("%1x%2 ").arg(c.rowSpan).arg(c.colSpan) : QStringLiteral("- ");
    }
    return s.trimmed();
}

} // namespace

Q_DECLARE_METATYPE(WallMatrixModel::JoinOutcome)

class WallMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    // Selections are grid rectangles (x column, y row) as the matrix widget
    // maps the drag; a drag meeting part of a block takes the block whole.
    void joins_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        // The joins in this list come first and must all succeed; the outcome column judges the
        // one in "last".
        QTest::addColumn<QList<QRect>>("joins");
        QTest::addColumn<QRect>("last");
        QTest::addColumn<QList<int>>("unbound");
        QTest::addColumn<QString>("lastModel");
        QTest::addColumn<WallMatrixModel::JoinOutcome>("outcome");
        QTest::addColumn<QString>("layout");

        const QList<QRect> none;
        // Joining a single cell succeeds and counts as a layout change, though the layout looks
        // the same.
        QTest::newRow("one cell") << 2 << 2 << none << QRect(1, 0, 1, 1) << QList<int>() << QString()
                                  << WallMatrixModel::Joined << "1x1 1x1 1x1 1x1";
        QTest::newRow("top row") << 2 << 2 << none << QRect(0, 0, 2, 1) << QList<int>() << QString()
                                 << WallMatrixModel::Joined << "1x2 - 1x1 1x1";
        // The old block covers columns 0 to 1 of rows 0 to 1, the drag columns 1 to 2 of row 1.
        // Together they span two rows by three columns; the third row stays single.
        QTest::newRow("partial drag takes the block")
            << 3 << 3 << (QList<QRect>() << QRect(0, 0, 2, 2)) << QRect(1, 1, 2, 1) << QList<int>() << QString()
            << WallMatrixModel::Joined << "2x3 - - - - - 1x1 1x1 1x1";
        // The old block started at cell 5. The grown selection covers the whole grid, so cell 1
        // now carries the span and cell 5 is covered.
        QTest::newRow("over an old block the new top-left is master")
            << 3 << 3 << (QList<QRect>() << QRect(1, 1, 2, 2)) << QRect(0, 0, 2, 2) << QList<int>() << QString()
            << WallMatrixModel::Joined << "3x3 - - - - - - - -";
        QTest::newRow("unbound cell") << 2 << 2 << none << QRect(0, 0, 2, 2) << (QList<int>() << 4) << QString()
                                      << WallMatrixModel::Unbound << "1x1 1x1 1x1 1x1";
        // The foreign model sits in cell 4 alone, yet the whole join is refused and no cell
        // changes.
        QTest::newRow("other family") << 2 << 2 << none << QRect(0, 0, 2, 2) << QList<int>()
                                      << QStringLiteral("KQ_DCM_5514") << WallMatrixModel::Unsupported
                                      << "1x1 1x1 1x1 1x1";
        QTest::newRow("two models") << 2 << 2 << none << QRect(0, 0, 2, 2) << QList<int>()
                                    << QStringLiteral("DCM2207-node") << WallMatrixModel::MixedDecoders
                                    << "1x1 1x1 1x1 1x1";
        QTest::newRow("outside the grid") << 2 << 2 << none << QRect(5, 5, 1, 1) << QList<int>() << QString()
                                          << WallMatrixModel::NothingSelected << "1x1 1x1 1x1 1x1";
    }
    void joins()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QList<QRect>, joins);
        QFETCH(QRect, last);
        QFETCH(QList<int>, unbound);
        QFETCH(QString, lastModel);
        QFETCH(WallMatrixModel::JoinOutcome, outcome);
        QFETCH(QString, layout);
        Matrix m(rows, cols, unbound, lastModel);
        for (const QRect &r : joins)
            QCOMPARE(m.model.join(r), WallMatrixModel::Joined);
        QCOMPARE(m.model.join(last), outcome);
        QCOMPARE(shown(m.model), layout);
        // A refused join must not set the flag. Nor may the split made during setup, or the
        // refused rows would see it set.
        QCOMPARE(m.model.layoutChanged(), outcome == WallMatrixModel::Joined || !joins.isEmpty());
    }

    void unjoinSplitsEveryBlockMet()
    {
        Matrix m(4, 4);
        QCOMPARE(m.model.join(QRect(0, 0, 2, 2)), WallMatrixModel::Joined);
        QCOMPARE(m.model.join(QRect(2, 2, 2, 2)), WallMatrixModel::Joined);
        // The virtual screens are in the edit state right after the joins, before a commit.
        QCOMPARE(m.screens().size(), 2);
        // The rectangle meets just one cell of each block, the bottom-right of the first and the
        // top-left of the second, and still splits both.
        m.model.unjoin(QRect(1, 1, 2, 2));
        QCOMPARE(shown(m.model), QStringLiteral("1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1 1x1"));
        QCOMPARE(m.screens().size(), 0);
    }

    // A smaller grid drops the removed cells' bindings from the edit state.
    void smallerSplitDropsHiddenBindings()
    {
        Matrix m(3, 3);
        // Screens 5 to 9 go, and the rest keep their numbers but get new places: screen 3 moves
        // from row 0, column 2 to row 1, column 0.
        QVERIFY(m.model.split(2, 2));
        QList<DecodingRecord> edit;
        m.fixture.store()->getEditDecodings(edit);
        QCOMPARE(edit.size(), 4);
        for (const DecodingRecord &d : edit) {
            QVERIFY(d.screen <= 4);
            QCOMPARE(d.row, (d.screen - 1) / 2);
            QCOMPARE(d.col, (d.screen - 1) % 2);
        }
        // Zero rows and nine columns are both refused, and the grid keeps its four cells.
        QVERIFY(!m.model.split(0, 2));
        QVERIFY(!m.model.split(2, 9));
        QCOMPARE(m.model.screenCount(), 4);
    }

    void commitGeometry_data()
    {
        QTest::addColumn<QRect>("join");
        QTest::addColumn<QString>("screenId");
        QTest::addColumn<QRect>("edges"); // left, top, right, bottom as x, y, width, height
        // The wall measures 8192 units each way, whatever its grid, so a column of two is 4096
        // wide. The null rectangle means no join.
        QTest::newRow("top-right of 2 x 2") << QRect() << "2" << QRect(4096, 0, 8192, 4096);
        QTest::newRow("whole wall at cell 1") << QRect(0, 0, 2, 2) << "1" << QRect(0, 0, 8192, 8192);
        QTest::newRow("bottom row") << QRect(0, 1, 2, 1) << "3" << QRect(0, 4096, 8192, 8192);
    }
    void commitGeometry()
    {
        QFETCH(QRect, join);
        QFETCH(QString, screenId);
        QFETCH(QRect, edges);
        Matrix m(2, 2);
        if (!join.isNull())
            QCOMPARE(m.model.join(join), WallMatrixModel::Joined);
        m.model.commit();
        // Without this flag the test would pass if no screen had the wanted id, as the loop would
        // compare nothing.
        bool found = false;
        for (const VirtualScreenRecord &s : m.screens()) {
            if (QString::fromUtf8(s.screenID) != screenId)
                continue;
            found = true;
            QCOMPARE(QRect(s.left, s.top, s.right, s.bottom), edges);
        }
        QVERIFY(found);
    }

    // The committed grid cells and the matrix bytes of a 2 x 2 wall whose
    // top row is one virtual screen.
    void committedWallAndMatrixBytes()
    {
        Matrix m(2, 2, {4});
        QCOMPARE(m.model.join(QRect(0, 0, 2, 1)), WallMatrixModel::Joined);
        const QList<GridItemRecord> items = m.model.commit();
        QCOMPARE(items.size(), 4);
        // Bound cells keep their own number, even cell 2, which the block covers; the unbound cell
        // 4 has an empty id but is still shown.
        const char *ids[] = {"1", "2", "3", ""};
        const int shows[] = {1, 0, 1, 1};
        const int colSpans[] = {2, 1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(items.at(i).indxx, i);
            QCOMPARE(items.at(i).row, i / 2);
            QCOMPARE(items.at(i).col, i % 2);
            QCOMPARE(QByteArray(items.at(i).screenID), QByteArray(ids[i]));
            QCOMPARE(items.at(i).show, shows[i]);
            QCOMPARE(items.at(i).colSpan, colSpans[i]);
            QCOMPARE(items.at(i).tvSN, 5);
        }
        TvWallRecord wall;
        wall.id = 5;
        wall.row = 2;
        wall.col = 2;
        Utf8Text::copy(wall.name, QByteArray("hall"));
        QList<DecodingRecord> decodings;
        m.fixture.store()->getEditDecodings(decodings);
        const std::unique_ptr<VirtualMatrixRecord> rec = WallFinish::buildMatrix(wall, m.screens(), decodings);
        QVERIFY(rec);
        const auto *bytes = reinterpret_cast<const unsigned char *>(rec.get());
        // Copies the four bytes out rather than casting the pointer, which avoids alignment and
        // aliasing trouble. The value is read in the host's byte order.
        auto i32 = [bytes](int at) {
            qint32 v;
            std::memcpy(&v, bytes + at, 4);
            return int(v);
        };
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes)), QByteArray("hall"));
        // Two entries for four cells: cell 2 is part of the first entry, and cell 4 has no output.
        QCOMPARE(i32(256), 2);
        // Entry 0: screen "1", the top row, outputs O1 and O2.
        const int e0 = 260;
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + e0)), QByteArray("1"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + e0 + 48)), QByteArray("virtualscreen_1"));
        // Left, top, right and bottom edges, not sizes: full width, upper half.
        QCOMPARE(QList<int>() << i32(e0 + 176) << i32(e0 + 180) << i32(e0 + 184) << i32(e0 + 188),
                 QList<int>() << 0 << 0 << 8192 << 4096);
        // The output count comes right before the outputs, which start at 504 and take 128 bytes
        // each.
        QCOMPARE(i32(e0 + 500), 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + e0 + 504)), QByteArray("O1"));
        // Each output has edges of its own, 48 bytes into its slot. O1 fills the left half of the
        // top row and O2 starts at 4096.
        QCOMPARE(QList<int>() << i32(e0 + 504 + 48) << i32(e0 + 504 + 52) << i32(e0 + 504 + 56) << i32(e0 + 504 + 60),
                 QList<int>() << 0 << 0 << 4096 << 4096);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + e0 + 504 + 128)), QByteArray("O2"));
        QCOMPARE(i32(e0 + 504 + 128 + 48), 4096);
        // Entry 1: screen "3", bottom-left, output O3.
        const int e1 = 260 + 17016;
        // Entries have a constant size of 17016 bytes however few outputs they use, so the second
        // starts at 260 + 17016 = 17276.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + e1)), QByteArray("3"));
        QCOMPARE(i32(e1 + 500), 1);
        QCOMPARE(i32(e1 + 180), 4096);
    }

    // A KQ_DCM_5514 wall has no grid cells and no virtual screens.
    void commitOfDirectDecoderWall()
    {
        Matrix m(2, 2);
        m.fixture.store()->setEditFamilyFlag(1);
        QVERIFY(m.model.commit().isEmpty());
        QCOMPARE(m.screens().size(), 0);
    }

    // More virtual screens than the record holds is no matrix at all.
    void oversizedWallHasNoMatrix()
    {
        Matrix m(6, 6);
        m.model.commit();
        // Without joins, each bound cell becomes a virtual screen of its own at commit, which
        // gives 36, four over the limit.
        QCOMPARE(m.screens().size(), 36);
        QList<DecodingRecord> decodings;
        m.fixture.store()->getEditDecodings(decodings);
        TvWallRecord wall;
        wall.row = wall.col = 6;
        QVERIFY(!WallFinish::buildMatrix(wall, m.screens(), decodings));
        // Exactly 32 still fit. The bindings of the four screens left out are passed along and
        // don't cause a refusal.
        QVERIFY(WallFinish::buildMatrix(wall, m.screens().mid(0, 32), decodings));
    }
};

QTEST_GUILESS_MAIN(WallMatrixTest)
#include "tst_WallMatrix.moc"
