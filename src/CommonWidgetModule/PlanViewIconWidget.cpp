/*
 * Draws a small picture of a window layout from state left by the setters. Each setter stores its
 * layout and asks for a repaint; the custom split and the wall are read from their stores at that
 * moment, not while painting. paintEvent takes the first kind that applies: add sign, custom
 * split, virtual screens, plain grid, standard split. A setter that leaves an earlier kind in
 * place therefore leaves that kind on show.
 */
#include "PlanViewIconWidget.h"

#include "SqlWndSplitDatabase.h"
#include "TvWallManage.h"
#include "VirtualMatrixRecord.h"
#include "WndSplit.h"

#include <QPainter>

namespace {

const QColor Background(QStringLiteral("#c6c8cb"));

// The lines of a standard split of n windows in a w x h picture.
QVector<QLine> standardLines(int n, int w, int h)
{
    QVector<QLine> lines;
    switch (n) {
    case 4:
        lines << QLine(0, h / 2, w, h / 2) << QLine(w / 2, 0, w / 2, h);
        break;
    // One block of two thirds by two thirds at the top left, two windows to its right and three
    // below: 1 + 2 + 3 = 6.
    case 6:
        lines << QLine(0, 2 * h / 3, w, 2 * h / 3) << QLine(2 * w / 3, 0, 2 * w / 3, h)
              << QLine(2 * w / 3, h / 3, w, h / 3) << QLine(w / 3, 2 * h / 3, w / 3, h);
        break;
    // The same idea on quarters: one block of three quarters, three windows to its right and four
    // below make 8.
    case 8:
        lines << QLine(3 * w / 4, h / 4, w, h / 4) << QLine(3 * w / 4, h / 2, w, h / 2)
              << QLine(0, 3 * h / 4, w, 3 * h / 4) << QLine(w / 4, 3 * h / 4, w / 4, h)
              << QLine(w / 2, 3 * h / 4, w / 2, h) << QLine(3 * w / 4, 0, 3 * w / 4, h);
        break;
    case 9:
    case 16:
    case 25:
    case 36:
    case 64: {
        // Square splits: the side is the root of the count, and side - 1 lines are drawn each way.
        // 9 windows at a width of 160 give vertical lines at 53 and 106.
        const int side = n == 9 ? 3 : n == 16 ? 4 : n == 25 ? 5 : n == 36 ? 6 : 8;
        for (int k = 1; k < side; ++k)
            lines << QLine(0, k * h / side, w, k * h / side) << QLine(k * w / side, 0, k * w / side, h);
        break;
    }
    default:
        break;
    }
    return lines;
}

} // namespace

PlanViewIconWidget::PlanViewIconWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(160, 160);
}

void PlanViewIconWidget::setWindowCount(int n)
{
    m_windowCount = n;
    m_customSplitId = 0;
    m_blocks.clear();
    m_screens.clear();
    update();
}

void PlanViewIconWidget::setGrid(int rows, int cols)
{
    m_rows = rows;
    m_cols = cols;
    m_windowCount = rows * cols;
    update();
}

void PlanViewIconWidget::setCustomSplit(int customSplitId)
{
    m_windowCount = 0;
    m_customSplitId = customSplitId;
    loadCustomSplit(customSplitId);
    m_screens.clear();
    update();
}

void PlanViewIconWidget::setNvdTvwallSplit(int wallId)
{
    TvWallManage *store = TvWallManage::instance();
    TvWallRecord wall;
    store->getTvWall(wallId, wall);
    m_screens.clear();
    store->getVirtualScreensOfWall(wallId, m_screens);
    // A wall with no screens leaves the other fields alone, so the picture set before is drawn
    // again.
    if (!m_screens.isEmpty()) {
        m_windowCount = 0;
        m_customSplitId = 0;
        m_blocks.clear();
        // The id shows whether the record was really filled; otherwise the zero grid makes
        // paintEvent stop after the background.
        m_rows = wall.id == wallId ? wall.row : 0;
        m_cols = wall.id == wallId ? wall.col : 0;
    }
    update();
}

// Cells with the same combine value form one block, which grows to the rectangle around them:
// cells (0,0)-(1,1) and (1,0)-(2,1) give one block at (0,0), 2 wide and 1 high.
QMap<int, QRectF> PlanViewIconWidget::blocksOf(const WndSplit &split)
{
    QMap<int, QRectF> blocks;
    for (const WndSplitCell &c : split.cells) {
        const QRectF r(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1);
        QRectF &b = blocks[c.combine];
        // A group's first cell finds the null rectangle that operator[] has just inserted and
        // replaces it.
        b = b.isNull() ? r : b.united(r);
    }
    return blocks;
}

void PlanViewIconWidget::loadCustomSplit(int customSplitId)
{
    WndSplit filter;
    filter.pid = customSplitId;
    WndSplit *list = nullptr;
    int count = 0;
    WndSplit split;
    SqlWndSplitDatabase *db = SqlWndSplitDatabase::instance();
    // The first record is copied out because the list is released right after. With no match, the
    // default-built split goes on to the fields below.
    if (customSplitId > 0 && db->queryWndSplits(filter, &list, &count) && count > 0 && list)
        split = list[0];
    db->freeWndSplits(list, count);
    m_rows = split.row;
    m_cols = split.col;
    m_blocks = blocksOf(split);
}

void PlanViewIconWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), Background);
    p.setPen(QPen(Qt::white, 1));
    if (m_windowCount == -1) {
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::lightGray, 10));
        p.drawLine(w / 2 - 30, h / 2, w / 2 + 30, h / 2);
        p.drawLine(w / 2, h / 2 - 30, w / 2, h / 2 + 30);
        p.setPen(QPen(Qt::lightGray, 2, Qt::DashLine));
        p.drawLine(1, 2, 1, h - 2);
        p.drawLine(0, 2, w - 2, 2);
        p.drawLine(0, h - 2, w - 2, h - 2);
        p.drawLine(w - 2, 2, w - 2, h - 1);
        return;
    }
    if (m_customSplitId > 0) {
        if (m_rows < 1 || m_cols < 1)
            return;
        // Kept fractional, so blocks meet without rounding gaps: 160 pixels over 3 columns is
        // 53.33 each.
        const qreal cw = qreal(w) / m_cols;
        const qreal ch = qreal(h) / m_rows;
        for (const QRectF &b : m_blocks) {
            const qreal x = b.x() * cw;
            const qreal y = b.y() * ch;
            p.drawRect(QRectF(x, y, (b.x() + b.width()) * cw - x, (b.y() + b.height()) * ch - y));
        }
        return;
    }
    if (!m_screens.isEmpty()) {
        if (m_rows < 1 || m_cols < 1)
            return;
        const qreal ch = qreal(h) / m_rows;
        const qreal cw = qreal(w) / m_cols;
        for (int i = 1; i < m_rows; ++i)
            p.drawLine(QLineF(0, i * ch, w, i * ch));
        for (int i = 1; i < m_cols; ++i)
            p.drawLine(QLineF(i * cw, 0, i * cw, h));
        const int units = VirtualMatrixRecord::Units;
        for (const VirtualScreenRecord &s : m_screens) {
            // Screen edges are fractions of the whole wall, counted in Units. The one-pixel inset
            // keeps the white lines around a screen, while the fill wipes out the grid lines it
            // spans.
            const QPoint tl(w * s.left / units + 1, h * s.top / units + 1);
            const QPoint br(w * s.right / units - 1, h * s.bottom / units - 1);
            p.fillRect(QRect(tl, br), Background);
        }
        return;
    }
    // The product test picks the grid over a standard split: 2 rows of 3 with count 6 draws six
    // equal cells, not the large block with five small ones.
    if (m_rows > 0 && m_cols > 0 && m_windowCount == m_rows * m_cols) {
        for (int g = 1; g <= m_rows; ++g) {
            // Whole-pixel cells: 3 columns in 160 pixels put the lines at 53, 106 and 159.
            for (int i = 1; i <= m_cols; ++i)
                p.drawLine(i * (w / m_cols), 0, i * (w / m_cols), h);
            p.drawLine(0, g * (h / m_rows), w, g * (h / m_rows));
        }
        return;
    }
    p.drawLines(standardLines(m_windowCount, w, h));
}
