/*
 * Shows a wall as a painted grid with child boxes on top. showTvWall reads the wall's virtual
 * screens and makes one box for each; layoutScreens turns their edges into pixels, again after
 * each resize. A pick in a box comes back through onSlotCurrentVirtualScreen, which updates the
 * selection in all boxes before passing the id on.
 */
#include "TvWallDrawVirtScreenWidget.h"

#include "DrawVirtScreen.h"
#include "TvWallManage.h"
#include "VirtualMatrixRecord.h"

#include <QGridLayout>
#include <QPainter>

TvWallDrawVirtScreenWidget::TvWallDrawVirtScreenWidget(QWidget *parent)
    : QLabel(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(1);
}

void TvWallDrawVirtScreenWidget::deleteScreens()
{
    // The boxes are destroyed at once, so pointers taken earlier from screens() are invalid
    // afterwards.
    qDeleteAll(m_screens);
    m_screens.clear();
}

void TvWallDrawVirtScreenWidget::showTvWall(TvWallRecord wall)
{
    deleteScreens();
    m_rows = wall.row;
    m_cols = wall.col;
    QList<VirtualScreenRecord> screens;
    TvWallManage::instance()->getVirtualScreensOfWall(wall.id, screens);
    for (const VirtualScreenRecord &s : screens) {
        auto *box = new DrawVirtScreen(s, this);
        // Stays hidden until layoutScreens has given it a place.
        box->hide();
        connect(box, &DrawVirtScreen::signalCurrentScreen, this,
                &TvWallDrawVirtScreenWidget::onSlotCurrentVirtualScreen);
        m_screens.append(box);
    }
    layoutScreens();
}

void TvWallDrawVirtScreenWidget::clearTvWall()
{
    // With no rows or columns paintEvent stops after the background and border.
    m_rows = 0;
    m_cols = 0;
    deleteScreens();
    update();
}

void TvWallDrawVirtScreenWidget::setCurrentScreen(const QString &screenId)
{
    // Each box compares the id itself, so the whole list is told.
    for (DrawVirtScreen *s : m_screens)
        s->selectIfScreen(screenId);
    update();
}

void TvWallDrawVirtScreenWidget::setScreenTaskCount(const QString &screenId, int count)
{
    for (DrawVirtScreen *s : m_screens)
        s->setCountIfScreen(screenId, count);
}

void TvWallDrawVirtScreenWidget::layoutScreens()
{
    const int w = width();
    const int h = height();
    const int units = VirtualMatrixRecord::Units;
    for (DrawVirtScreen *box : m_screens) {
        const VirtualScreenRecord &s = box->screen();
        // Multiplies before dividing to keep integer precision. At 800 pixels wide, a box from 0
        // to half the units spans 1 to 398 and its right neighbour starts at 401, which leaves 399
        // and 400 free for the grid line at 400.
        box->setGeometry(QRect(QPoint(w * s.left / units + 1, h * s.top / units + 1),
                               QPoint(w * s.right / units - 2, h * s.bottom / units - 2)));
        box->show();
    }
    update();
}

void TvWallDrawVirtScreenWidget::onSlotCurrentVirtualScreen(const QString &vscreenId)
{
    setCurrentScreen(vscreenId);
    emit signalCurrentScreen(vscreenId);
}

void TvWallDrawVirtScreenWidget::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    layoutScreens();
}

void TvWallDrawVirtScreenWidget::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    const int w = width();
    const int h = height();
    const QColor back(QStringLiteral("#edf1f7"));
    const QColor line(QStringLiteral("#c7d5e0"));
    p.setPen(back);
    p.setBrush(back);
    p.drawRect(rect());
    p.setBrush(Qt::NoBrush);
    p.setPen(line);
    p.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    if (m_rows < 1 || m_cols < 1)
        return;
    // Fractional cell sizes keep rounding from adding up: three rows in 100 pixels put the lines
    // near 33.3 and 66.7. The loops start at 1 because the border already marks the outer edge.
    const qreal ch = qreal(h) / m_rows;
    const qreal cw = qreal(w) / m_cols;
    for (int i = 1; i < m_rows; ++i)
        p.drawLine(QLineF(0, i * ch, w, i * ch));
    for (int i = 1; i < m_cols; ++i)
        p.drawLine(QLineF(i * cw, 0, i * cw, h));
}
