#include "CustomSplitDrawWidget.h"
#include "CustomSplitModel.h"
#include "CustomSplitSaver.h"
#include "CustomSplitStorage.h"
#include "CustomSplitWidget.h"
#include "FakeLiveBridge.h"
#include "WindowTranslucency.h"
#include "../CommonWidgetModule/ShadowFrameCheck.h"
#include "../MainFrameModule/ClippedTexts.h"

#include <QListWidget>
#include <QPixmapCache>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

namespace {
// Keeps splits and views in memory; a failing write leaves everything as it was.
class MemoryStorage : public CustomSplitStorage
{
public:
    std::optional<WndSplit> loadSplit(int pid) override
    {
        for (const WndSplit &s : splits)
            if (s.pid == pid)
                return s;
        return std::nullopt;
    }
    bool replaceSplits(const QList<WndSplit> &list, QString *error) override
    {
        ++writes;
        if (failWrites) {
            if (error)
                *error = QStringLiteral("disk full");
            return false;
        }
        splits = list;
        return true;
    }
    QList<int> viewsUsingCustomSplit() override
    {
        QList<int> out;
        for (auto it = views.cbegin(); it != views.cend(); ++it)
            if (it.value() >= 1)
                out.append(it.key());
        return out;
    }
    bool deleteViews(const QList<int> &ids, QString *) override
    {
        for (int id : ids)
            views.remove(id);
        return true;
    }

    QList<WndSplit> splits;
    QMap<int, int> views;  // view id -> custom split id
    bool failWrites = false;
    int writes = 0;
};

CustomSplitModel gridModel(int rows, int cols, QSizeF area = QSizeF(400, 400))
{
    CustomSplitModel m;
    m.setAreaSize(area);
    m.load(CustomSplitModel::defaultSplit(16));
    m.rebuildGrid(rows, cols);
    return m;
}

// A left-button drag over the drawing area.
void drag(QWidget *area, QPoint from, QPoint to)
{
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, to);
}

// One box one step on, turning back at its ends as the operator would.
void stepBox(QSpinBox *box, int &direction)
{
    if (box->value() + direction > box->maximum() || box->value() + direction < box->minimum())
        direction = -direction;
    box->stepBy(direction);
}

// Steps the rows and the columns box in turn, each step painted.
void stepBoxes(CustomSplitWidget &w, int steps)
{
    int rowDir = 1;
    int colDir = 1;
    for (int s = 0; s < steps; ++s) {
        if (s % 2)
            stepBox(w.colSpin(), colDir);
        else
            stepBox(w.rowSpin(), rowDir);
        QCoreApplication::processEvents();
    }
}

void select(CustomSplitModel &m, QPointF from, QPointF to)
{
    m.press(from);
    m.moveTo(to);
    m.releaseButton();
}
}

class TestCustomSplitEditor : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        for (int id : CustomSplitModel::TemplateIds) {
            const WndSplit s = CustomSplitModel::defaultSplit(id);
            QCOMPARE(s.pid, id);
            QCOMPARE(s.count, id);
            QCOMPARE(s.cells.size(), s.row * s.col);
            QCOMPARE(CustomSplitModel::gridBlocks(s).size(), id);
            for (int i = 0; i < s.cells.size(); ++i) {
                QCOMPARE(s.cells.at(i).idx, i);
                QVERIFY(s.cells.at(i).enable);
            }
        }
        const WndSplit six = CustomSplitModel::defaultSplit(6);
        QCOMPARE(six.row, 6);
        QCOMPARE(CustomSplitModel::gridBlocks(six).keys(), (QList<int>{0, 4, 16, 24, 26, 28}));
        QCOMPARE(six.cells.at(7).combine, 0);  // row 1, column 1 lies in the big block
        QCOMPARE(six.cells.at(7).x2, 4);
    }

    void joinTwoCells()
    {
        CustomSplitModel m = gridModel(4, 4);
        select(m, QPointF(10, 10), QPointF(150, 20));  // cells 0 and 1
        const WndSplit s = m.joinSelection();
        QCOMPARE(s.count, 15);
        QCOMPARE(s.cells.at(0).combine, 0);
        QCOMPARE(s.cells.at(1).combine, 0);
        QVERIFY(s.cells.at(0).enable);
        QVERIFY(!s.cells.at(1).enable);
        QCOMPARE(m.blocks().value(0), QRectF(0, 0, 200, 100));
        QVERIFY(!m.selectionShown());
    }

    void selectionTouchingVersusOverlapping()
    {
        CustomSplitModel m = gridModel(4, 4);
        select(m, QPointF(10, 10), QPointF(150, 20));
        m.joinSelection();  // block 0 covers (0,0)-(200,100)
        // Cell 2 (x 200-300) only touches the block along its left edge.
        select(m, QPointF(210, 10), QPointF(220, 20));
        QCOMPARE(m.selection(), QRectF(200, 0, 100, 100));
        // Cells 1..2 overlap the block: the whole block is taken in.
        select(m, QPointF(110, 10), QPointF(220, 20));
        QCOMPARE(m.selection(), QRectF(0, 0, 300, 100));
    }

    void growthNeverSplitsABlock()
    {
        CustomSplitModel m = gridModel(4, 4);
        select(m, QPointF(110, 10), QPointF(290, 10));  // cells 1 and 2: block 1
        m.joinSelection();
        select(m, QPointF(310, 10), QPointF(310, 190));  // cells 3 and 7: block 3
        m.joinSelection();
        // Cells 6 and 7 reach block 3, which then overlaps block 1, visited
        // earlier: the selection must take it in as well.
        select(m, QPointF(210, 110), QPointF(310, 110));
        QCOMPARE(m.selection(), QRectF(100, 0, 300, 200));
        const WndSplit s = m.joinSelection();
        const QMap<int, QRect> blocks = CustomSplitModel::gridBlocks(s);
        QCOMPARE(blocks.size(), s.count);
        QCOMPARE(blocks.value(1), QRect(1, 0, 3, 2));
        // No two windows overlap.
        const QList<QRect> rs = blocks.values();
        for (int i = 0; i < rs.size(); ++i)
            for (int j = i + 1; j < rs.size(); ++j)
                QVERIFY(!rs.at(i).intersects(rs.at(j)));
    }

    void joinBeforeAnySelectionChangesNothing()
    {
        CustomSplitModel m = gridModel(3, 3);
        QCOMPARE(m.joinSelection().count, 9);
    }

    void freshStoreListsDefaults()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        QStringList texts;
        for (int i = 0; i < w.templateList()->count(); ++i)
            texts << w.templateList()->item(i)->text();
        QCOMPARE(texts, (QStringList{"1", "4", "6", "8", "9", "16", "25", "36", "64"}));
        QCOMPARE(w.currentTemplate(), 0);
        QCOMPARE(w.splitAt(2).row, 6);
    }

    // The captions keep their words whole in English ("Columns:"), and the
    // spin boxes stay beside them.
    void captionsFitInEnglish()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral("vmsclient_en"),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
        QCoreApplication::installTranslator(&english);
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        QCoreApplication::removeTranslator(&english);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList faults = ClippedTexts::clipped(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
        QStringList captions;
        for (const QLabel *l : w.findChildren<QLabel *>())
            captions << l->text();
        QVERIFY(captions.contains(QStringLiteral("Columns:")));
    }

    // The white panel sits in a 5-pixel frame of the shadow picture's
    // corners and edges.
    void frameIsCutFromTheShadowPicture()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        WindowTranslucency::setOverride(1);
        CustomSplitWidget w(&store);
        WindowTranslucency::setOverride(-1);
        const QString wrong = shadowFrameMismatch(&w, QStringLiteral(":/background/shadow"), QMargins(5, 5, 5, 5));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void editorJoinRowsAndReset()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        w.drawArea()->resize(400, 400);
        w.onSlotSelectTempletFunc(w.templateList()->model()->index(5, 0));  // 16
        QCOMPARE(w.rowSpin()->value(), 4);
        drag(w.drawArea(), QPoint(10, 10), QPoint(150, 20));
        w.onSlotJoinSplitFunc();
        QCOMPARE(w.templateList()->item(5)->text(), QStringLiteral("15"));
        QCOMPARE(w.splitAt(5).pid, 16);

        // Another row count discards the joins.
        w.rowSpin()->setValue(3);
        QCOMPARE(w.templateList()->item(5)->text(), QStringLiteral("12"));
        QCOMPARE(w.splitAt(5).row, 3);

        w.onSlotSelectTempletFunc(w.templateList()->model()->index(2, 0));
        w.rowSpin()->setValue(2);
        QCOMPARE(w.templateList()->item(2)->text(), QStringLiteral("12"));
        w.onSlotResetSplitFunc();
        QCOMPARE(w.templateList()->item(2)->text(), QStringLiteral("6"));
        QCOMPARE(w.rowSpin()->value(), 6);
        QCOMPARE(w.colSpin()->value(), 6);

        // An invalid index changes nothing.
        w.onSlotSelectTempletFunc(QModelIndex());
        QCOMPARE(w.currentTemplate(), 2);
    }

    void closeKeepsStoreAndEdits()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        w.drawArea()->resize(400, 400);
        w.show();
        w.onSlotSelectTempletFunc(w.templateList()->model()->index(5, 0));  // 16
        const QImage before = CustomSplitWidget::makeThumbnail(w.splitAt(5)).toImage();
        drag(w.drawArea(), QPoint(10, 10), QPoint(150, 20));
        w.onSlotJoinSplitFunc();
        // The thumbnail shows one wide block: no outline between the two joined cells.
        const QImage after = CustomSplitWidget::makeThumbnail(w.splitAt(5)).toImage();
        QCOMPARE(QColor(before.pixel(5, 2)), QColor(Qt::yellow));
        QVERIFY(QColor(after.pixel(5, 2)) != QColor(Qt::yellow));
        QCOMPARE(QColor(after.pixel(11, 2)), QColor(Qt::yellow));

        w.close();
        QCOMPARE(store.writes, 0);
        QVERIFY(store.splits.isEmpty());
        w.show();
        QCOMPARE(w.templateList()->item(5)->text(), QStringLiteral("15"));
        QCOMPARE(w.splitAt(5).count, 15);
    }

    // Stepping the boxes of the shown editor leaves the program's pixmap
    // cache alone: a thumbnail cached at every step filled it (some 20 MB)
    // and pushed out the pictures other pages keep there. The thumbnails
    // still look as a plain icon of them would, selected or not.
    void steppingLeavesThePixmapCache()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        w.setFixedSize(580, 420);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int limit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(256);
        stepBoxes(w, 32);  // the style's own pictures of every box state
        QPixmapCache::insert(QStringLiteral("tst-kept"), QPixmap(8, 8));
        stepBoxes(w, 600);
        QPixmap kept;
        const bool stillThere = QPixmapCache::find(QStringLiteral("tst-kept"), &kept);
        QPixmapCache::setCacheLimit(limit);
        QVERIFY(stillThere);

        const QPixmap thumbnail = CustomSplitWidget::makeThumbnail(w.splitAt(w.currentTemplate()));
        const QIcon shown = w.templateList()->item(w.currentTemplate())->icon();
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Disabled})
            QCOMPARE(shown.pixmap(QSize(24, 20), mode).toImage(),
                     QIcon(thumbnail).pixmap(QSize(24, 20), mode).toImage());
    }

    void resizeKeepsUnsavedJoins()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        CustomSplitWidget w(&store);
        w.drawArea()->resize(400, 400);
        w.onSlotSelectTempletFunc(w.templateList()->model()->index(4, 0));  // 9
        drag(w.drawArea(), QPoint(10, 10), QPoint(10, 390));
        w.onSlotJoinSplitFunc();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(w.width() + 120, w.height() + 60);  // the operator resizes the dialog before saving
        QCoreApplication::processEvents();
        w.onSlotSaveSplitFunc();
        QVERIFY(w.lastSaveSucceeded());
        const auto nine = store.loadSplit(9);
        QVERIFY(nine);
        QCOMPARE(nine->count, 7);
    }

    void saveAsksBeforeDeletingViews()
    {
        MemoryStorage store;
        store.views = {{1, 0}, {2, 4}};
        QList<WndSplit> splits;
        for (int id : CustomSplitModel::TemplateIds)
            splits << CustomSplitModel::defaultSplit(id);
        QString asked;
        auto no = [&asked](const QString &q) { asked = q; return false; };
        QCOMPARE(CustomSplitSaver::save(store, splits, no, nullptr), CustomSplitSaver::Result::Cancelled);
        QVERIFY(asked.contains(QLatin1String("1 saved view")));
        QCOMPARE(store.views.size(), 2);
        QCOMPARE(store.writes, 0);

        auto yes = [](const QString &) { return true; };
        QCOMPARE(CustomSplitSaver::save(store, splits, yes, nullptr), CustomSplitSaver::Result::Saved);
        QCOMPARE(store.views.keys(), QList<int>{1});
        QCOMPARE(store.splits.size(), 9);
        int cells = 0;
        for (const WndSplit &s : store.splits)
            cells += s.cells.size();
        QCOMPARE(cells, 1 + 4 + 36 + 16 + 9 + 16 + 25 + 36 + 64);
    }

    void failedSaveKeepsOldSplitsAndViews()
    {
        MemoryStorage store;
        store.splits = {CustomSplitModel::defaultSplit(4)};
        store.views = {{2, 4}};
        store.failWrites = true;
        QString error;
        const auto r = CustomSplitSaver::save(store, {CustomSplitModel::defaultSplit(9)},
                                              [](const QString &) { return true; }, &error);
        QCOMPARE(r, CustomSplitSaver::Result::Failed);
        QVERIFY(error.contains(QLatin1String("disk full")));
        QCOMPARE(store.splits.size(), 1);
        QCOMPARE(store.splits.at(0).pid, 4);
        QCOMPARE(store.views.size(), 1);  // views are only deleted after the splits are saved
    }

    void applyEmitsOnlyAfterSave()
    {
        FakeLiveBridge bridge;
        MemoryStorage store;
        store.views = {{7, 16}};
        CustomSplitWidget w(&store);
        QSignalSpy spy(&w, &CustomSplitWidget::signalApplyWndSplit);
        bridge.answerYes = false;
        w.onSlotApplySplitFunc();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(bridge.messages.size(), 1);
        bridge.answerYes = true;
        w.onSlotApplySplitFunc();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<WndSplit>().pid, 1);
        QVERIFY(store.views.isEmpty());

        // Edits survive a new dialog through the store.
        CustomSplitWidget again(&store);
        QCOMPARE(again.splitAt(3).count, 8);
        QCOMPARE(again.splitAt(3).cells.size(), 16);
    }
};

QTEST_MAIN(TestCustomSplitEditor)
#include "tst_CustomSplitEditor.moc"
