/*
 * Shows a wall as a grid of small screens and lets the operator size it, join cells and clear
 * decoder bindings. WallMatrixModel holds the layout and bindings; this widget changes the model
 * first and then brings its cell widgets in line, through split() for their number and relayout()
 * for their places. In mode 0 each cell stands alone and a press picks a screen; in mode 1 joined
 * cells are drawn as one and a drag selects a block. Screen numbers start at 1, while model and
 * widget indexes start at 0. For a stored wall, loadTvWall must precede setSplitNum, which reads
 * the wall id from the model.
 */
#include "TvWallRichScreen.h"

#include "CDevManager.h"
#include "DecoderFamily.h"
#include "TvWallManage.h"
#include "TvWallSmallScreen.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by side minus one and named by the square of the side, so side 3 uses spt9. There must
// be at least MaxSide entries.
const char *const SplitPictures[] = {"spt1", "spt4", "spt9", "spt16", "spt25", "spt36", "spt49", "spt64"};

QComboBox *sideBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setFixedSize(50, 25);
    // Item 0 is side 1, which is why users of the box add or subtract one.
    for (int i = 1; i <= WallMatrixModel::MaxSide; ++i)
        box->addItem(QString::number(i));
    box->setStyleSheet(QStringLiteral(
        "QComboBox{ min-height:24px;border:1px solid #c9c8cd; }QComboBox::drop-down{ width:23px;border:1px solid "
        "#bbbbbb;border-left:none;subcontrol-origin:margin; }QComboBox::down-arrow{ image:url(:/common/"
        "down-arrow_hover); }QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{ image:url(:/common/"
        "down-arrow); }"));
    return box;
}

} // namespace

TvWallRichScreen::TvWallRichScreen(QWidget *parent)
    : QWidget(parent)
    , m_model(TvWallManage::instance())
    , m_grid(new QGridLayout)
    , m_splitBar(new QWidget(this))
    , m_joinBar(new QWidget(this))
    , m_menu(new QMenu(this))
{
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setSpacing(1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(m_grid, 1);
    main->addWidget(m_splitBar);
    main->addWidget(m_joinBar);

    // The grid-size bar.
    m_splitBar->setFixedHeight(BarHeight);
    auto *sb = new QHBoxLayout(m_splitBar);
    sb->setContentsMargins(30, 0, 30, 0);
    sb->setSpacing(20);
    for (int k = 1; k <= WallMatrixModel::MaxSide; ++k) {
        auto *b = new QPushButton(m_splitBar);
        b->setFixedSize(24, 19);
        const QString pic = QLatin1String(SplitPictures[k - 1]);
        b->setStyleSheet(QStringLiteral("QPushButton{background-image:url(:/realCtrlBar/%1-normal);border:none;}"
                                        "QPushButton:hover,pressed{background-image:url(:/realCtrlBar/%1-hover);"
                                        "border:none;}").arg(pic));
        // The button for 7 by 7 stays hidden, though that size can still be picked with the row
        // and column boxes.
        b->setVisible(k != 7);
        connect(b, &QPushButton::clicked, this, [this, k] {
            // Joins are dropped before the size changes, so spans made for the old grid are not
            // carried into the new one.
            clearJoins();
            split(k, k);
        });
        sb->addWidget(b);
    }
    sb->addSpacing(20);
    auto *rowLabel = new QLabel(tr("Row:"), m_splitBar);
    auto *colLabel = new QLabel(tr("Col:"), m_splitBar);
    rowLabel->setStyleSheet(QStringLiteral("QLabel{ color:#ffffff; }"));
    colLabel->setStyleSheet(QStringLiteral("QLabel{ color:#ffffff; }"));
    m_rowBox = sideBox(m_splitBar);
    m_colBox = sideBox(m_splitBar);
    sb->addWidget(rowLabel);
    sb->addWidget(m_rowBox);
    sb->addWidget(colLabel);
    sb->addWidget(m_colBox);
    sb->addStretch();
    auto *clear = new QPushButton(m_splitBar);
    clear->setToolTip(tr("Clear"));
    clear->setFixedSize(24, 24);
    clear->setStyleSheet(QStringLiteral(
        "QPushButton{background-repeat:no-repeat;background-color: rgb(67,67,67);border:none;background-image:url("
        ":/poorbar/poorbar_clear);}QPushButton:hover{background-repeat:no-repeat;border:none; background-image:url("
        ":/poorbar/poorbar_clear_over); }QPushButton:pressed{ background-repeat:no-repeat;border:none; "
        "background-image:url(:/poorbar/poorbar_clear);}"));
    sb->addWidget(clear);
    // A picked side re-splits with the other box's value; joins go.
    for (QComboBox *box : {m_rowBox, m_colBox}) {
        // activated is emitted for a choice by the user and not for setCurrentIndex(), so split()
        // can update both boxes without starting another split from here.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] {
            clearJoins();
            split(m_rowBox->currentIndex() + 1, m_colBox->currentIndex() + 1);
        });
    }
    connect(clear, &QPushButton::clicked, this, &TvWallRichScreen::onSlotClearFunc);

    // The join bar.
    m_joinBar->setFixedHeight(BarHeight);
    auto *jb = new QHBoxLayout(m_joinBar);
    jb->setContentsMargins(0, 0, 0, 0);
    jb->addSpacing(30);
    auto *join = new QPushButton(m_joinBar);
    join->setFixedSize(24, 24);
    join->setToolTip(tr("joint screen"));
    join->setStyleSheet(QStringLiteral("QPushButton{ border:none;border-image:url(:/realCtrlBar/joint); }"
                                       "QPushButton:hover{ border:none;border-image:url(:/realCtrlBar/joint_hover); }"
                                       "QPushButton:pressed{ border:none;border-image:url(:/realCtrlBar/"
                                       "joint_pressed); }"));
    auto *unjoin = new QPushButton(m_joinBar);
    unjoin->setFixedSize(24, 24);
    unjoin->setToolTip(tr("unjoint screen"));
    unjoin->setStyleSheet(QStringLiteral("QPushButton{ border:none;border-image:url(:/realCtrlBar/unjoint); }"
                                         "QPushButton:hover{ border:none;border-image:url(:/realCtrlBar/"
                                         "unjoint_hover); }QPushButton:pressed{ border:none;border-image:url(:/"
                                         "realCtrlBar/unjoint_pressed); }"));
    jb->addWidget(join);
    jb->addSpacing(20);
    jb->addWidget(unjoin);
    jb->addStretch();
    connect(join, &QPushButton::clicked, this, &TvWallRichScreen::onSlotJointScreenFunc);
    connect(unjoin, &QPushButton::clicked, this, &TvWallRichScreen::onSlotUnjointScreenFunc);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &TvWallRichScreen::onSlotDevChange);

    showCtrlBar(true);
    // Must come after the bars are built, because split() writes to both boxes.
    split(1, 1);
}

// Only prepares the model and the virtual screens being edited; the cell widgets are not rebuilt
// until setSplitNum.
void TvWallRichScreen::loadTvWall(const TvWallRecord &wall)
{
    m_model.setWall(wall);
    TvWallManage *store = TvWallManage::instance();
    QList<VirtualScreenRecord> screens;
    store->getVirtualScreensOfWall(wall.id, screens);
    store->setEditVirtualScreens(screens);
}

void TvWallRichScreen::setSplitNum(int rows, int cols)
{
    if (rows < 1 || rows > WallMatrixModel::MaxSide || cols < 1 || cols > WallMatrixModel::MaxSide)
        return;
    // Lays out the plain grid first. The stored items are applied to it afterwards, which is why
    // relayout runs again at the end.
    split(rows, cols);
    // A stored wall keeps its joins.
    TvWallManage *store = TvWallManage::instance();
    // Starting from null and 0 means a query that sets neither gives an empty list.
    GridItemRecord *items = nullptr;
    int count = 0;
    store->queryGridItems(m_model.wall().id, &items, &count);
    QList<GridItemRecord> list;
    for (int i = 0; i < count; ++i)
        list << items[i];
    // The rows are copied by value into the list above, so the array can be released before the
    // model uses them.
    TvWallManage::freeRowArray(items, count);
    m_model.applyGridItems(list);
    relayout();
}

void TvWallRichScreen::setScreenText(int screen, const QString &text)
{
    if (TvWallSmallScreen *c = cell(screen))
        c->setText(text);
}

void TvWallRichScreen::setScreenDecoding(int screen, const DecodingRecord &binding)
{
    DeviceDBInfo d;
    CDevManager::instance()->getDevice(binding.deviceid, &d);
    // When the model refuses the binding, neither the family flag nor the status check is touched.
    if (!m_model.setBinding(screen, binding, d.devstyle))
        return;
    // Ids of zero or less, and those from FirstSubStationId up, leave the family flag as it was.
    // Within the range each accepted binding overwrites the flag, so after several calls it
    // reflects the last one.
    if (binding.deviceid > 0 && binding.deviceid < DecoderFamily::FirstSubStationId) {
        TvWallManage::instance()->setEditFamilyFlag(DecoderFamily::of(d) == DecoderFamily::Kq5514 ? 1 : 0);
        if (DecoderFamily::of(d) == DecoderFamily::Dcm2207)
            cell(screen)->startStatusCheck();
    }
}

// The two bars take turns: true shows the grid-size bar, false the join bar.
void TvWallRichScreen::showCtrlBar(bool binding)
{
    m_splitBar->setVisible(binding);
    m_joinBar->setVisible(!binding);
}

// Drops the block selection, since it was made under the other mode's rules, but keeps
// m_selectedScreen.
void TvWallRichScreen::setShowMode(int mode)
{
    m_mode = mode;
    m_press = QPoint(-1, -1);
    m_selection = QRect();
    relayout();
}

int TvWallRichScreen::getSplitInfo(int &rows, int &cols) const
{
    rows = m_model.rows();
    cols = m_model.cols();
    return m_model.screenCount();
}

// Brings the number of cell widgets in line with the model, reusing those that remain. If the
// model rejects the size, boxes and cells stay unchanged.
void TvWallRichScreen::split(int rows, int cols)
{
    if (!m_model.split(rows, cols))
        return;
    m_rowBox->setCurrentIndex(rows - 1);
    m_colBox->setCurrentIndex(cols - 1);
    // Cells are removed from the end so that the widget at index n - 1 remains screen n: going
    // from 3 by 3 to 2 by 2 deletes screens 9 down to 5.
    while (m_cells.size() > m_model.screenCount())
        delete m_cells.takeLast();
    while (m_cells.size() < m_model.screenCount()) {
        // The new number is read before the append, so with four cells present the next one
        // becomes screen 5.
        auto *c = new TvWallSmallScreen(&m_model, m_cells.size() + 1, this);
        c->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        m_cells.append(c);
    }
    relayout();
}

void TvWallRichScreen::clearJoins()
{
    m_model.clearJoins();
    relayout();
}

// Takes all cells out of the grid before placing them again, because positions and spans may both
// have changed and a cell covered by a join must not keep its old place.
void TvWallRichScreen::relayout()
{
    for (TvWallSmallScreen *c : m_cells) {
        m_grid->removeWidget(c);
        c->hide();
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        const WallMatrixModel::Cell &cell = m_model.cell(i);
        const bool joined = m_mode == 1;
        // A cell absorbed by a join stays hidden. If a 2 by 2 block is joined, its shown cell
        // spans both ways and the other three are skipped; in mode 0 all four return at 1 by 1.
        if (joined && !cell.shown)
            continue;
        m_grid->addWidget(m_cells.at(i), cell.row, cell.col, joined ? cell.rowSpan : 1, joined ? cell.colSpan : 1);
        m_cells.at(i)->show();
    }
    update();
}

// Size of one cell in pixels, shared by hit testing and by the selection frame, so both must keep
// using it to agree. The bar at the bottom is taken off the height first.
QSize TvWallRichScreen::cellSize() const
{
    // A matrix smaller than its bar still has cells of one pixel.
    const int w = qMax(1, width() / qMax(1, m_model.cols()));
    const int h = qMax(1, (height() - BarHeight - 1) / qMax(1, m_model.rows()));
    return QSize(w, h);
}

// Turns two pixel positions into a rectangle counted in cells. With 4 columns of 200 pixels, x =
// 450 falls in column 2, and x = 900 would give 4 but is held at 3, so a drag that leaves the grid
// still ends on its last column. Both corners are included, so the same point twice gives a 1 by 1
// rectangle.
QRect TvWallRichScreen::gridRectOf(const QPoint &press, const QPoint &current) const
{
    const QSize s = cellSize();
    auto col = [&](int x) { return qBound(0, x / s.width(), m_model.cols() - 1); };
    auto row = [&](int y) { return qBound(0, y / s.height(), m_model.rows() - 1); };
    return QRect(QPoint(col(press.x()), row(press.y())), QPoint(col(current.x()), row(current.y()))).normalized();
}

void TvWallRichScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_press = event->pos();
    const QRect at = gridRectOf(m_press, m_press);
    m_selection = m_model.blockSelection(at);
    // Only mode 0 changes the selected screen; in mode 1 a press merely begins a block. The index
    // from the model is turned into a screen number, and a negative one keeps the previous choice.
    if (m_mode == 0 && !m_selection.isNull()) {
        const int index = m_model.shownCellAt(at.y(), at.x());
        if (index >= 0)
            m_selectedScreen = index + 1;
    }
    update();
}

// Fills the menu without opening it, and returns false unless the position lies on the visible
// selected screen in mode 0. A right press does not select, so the screen must have been chosen
// beforehand.
bool TvWallRichScreen::prepareContextMenu(const QPoint &pos)
{
    TvWallSmallScreen *selected = cell(m_selectedScreen);
    if (m_mode != 0 || !selected || !selected->isVisible() || !selected->geometry().contains(pos))
        return false;
    // clear() deletes the actions the menu owns, and their connections with them, so repeated
    // openings do not pile up entries.
    m_menu->clear();
    connect(m_menu->addAction(tr("clear current bind")), &QAction::triggered, this,
            &TvWallRichScreen::onSlotClearCurBindFunc);
    connect(m_menu->addAction(tr("clear all bind")), &QAction::triggered, this,
            &TvWallRichScreen::onSlotClearAllBindFunc);
    return true;
}

void TvWallRichScreen::contextMenuEvent(QContextMenuEvent *event)
{
    if (prepareContextMenu(event->pos()))
        m_menu->exec(event->globalPos());
}

// Selects the first screen bound to this output of this device; without a match the selection
// stays as it is. The frame moves along only in mode 0, so a block being chosen for a join is not
// replaced.
void TvWallRichScreen::onSlotSelectScreen(int deviceId, const QString &outputId)
{
    for (int i = 0; i < m_model.screenCount(); ++i) {
        const WallMatrixModel::Cell &c = m_model.cell(i);
        if (c.bound() && c.binding.deviceid == deviceId && QString::fromUtf8(c.binding.decodeid) == outputId) {
            m_selectedScreen = i + 1;
            if (m_mode == 0)
                m_selection = QRect(c.col, c.row, 1, 1);
            update();
            return;
        }
    }
}

void TvWallRichScreen::onSlotClearCurBindFunc()
{
    if (m_selectedScreen < 1 || m_selectedScreen > m_cells.size())
        return;
    // A binding is held in the model, displayed by the cell and listed among the decodings being
    // edited, so all three are cleared together.
    m_model.resetBinding(m_selectedScreen);
    m_cells.at(m_selectedScreen - 1)->showUnbound();
    TvWallManage::instance()->removeEditDecodings(m_selectedScreen);
}

void TvWallRichScreen::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // In mode 0 the selection stays on the pressed cell, however far the pointer moves.
    if (!m_dragging || m_mode != 1)
        return;
    m_selection = m_model.blockSelection(gridRectOf(m_press, event->pos()));
    update();
}

void TvWallRichScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Computed once more from the release point, which may differ from the last move received.
    if (event->button() == Qt::LeftButton && m_dragging && m_mode == 1)
        m_selection = m_model.blockSelection(gridRectOf(m_press, event->pos()));
    m_dragging = false;
    update();
}

void TvWallRichScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back(107, 107, 107);
    p.setPen(back);
    p.setBrush(back);
    p.drawRect(rect());
    p.fillRect(QRect(0, height() - BarHeight, width(), BarHeight), QColor(67, 67, 67));
    if (m_selection.isEmpty())
        return;
    const QSize s = cellSize();
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(38, 196, 234));
    // The selection is kept in cells and scaled to pixels here. One is taken off each size because
    // drawRect with a one-pixel pen covers one pixel more than the given width and height.
    p.drawRect(QRect(m_selection.x() * s.width(), m_selection.y() * s.height(), m_selection.width() * s.width() - 1,
                     m_selection.height() * s.height() - 1));
}

void TvWallRichScreen::onSlotJointScreenFunc()
{
    // Only Joined goes on to relayout. An empty selection ends quietly, while the other refusals
    // tell the operator why.
    switch (m_model.join(m_selection)) {
    case WallMatrixModel::Joined:
        break;
    case WallMatrixModel::NothingSelected:
        return;
    case WallMatrixModel::Unbound:
        ZMessageBox::showMessage(tr("unbind decoder!"), ZMessageBox::Ok);
        return;
    case WallMatrixModel::Unsupported:
        ZMessageBox::showMessage(tr("unsupported operation!"), ZMessageBox::Ok);
        return;
    case WallMatrixModel::MixedDecoders:
        ZMessageBox::showMessage(tr("unsupported operation between the decoders!"), ZMessageBox::Ok);
        return;
    }
    // After the join, the shown cell at the top left of the selection stands for the whole block
    // and takes its name from its screen number: index 4 becomes virtualscreen_5.
    const int master = m_model.shownCellAt(m_selection.y(), m_selection.x());
    if (master >= 0)
        m_cells.at(master)->setText(QStringLiteral("virtualscreen_%1").arg(master + 1));
    relayout();
}

void TvWallRichScreen::onSlotUnjointScreenFunc()
{
    m_model.unjoin(m_selection);
    relayout();
}

void TvWallRichScreen::onSlotClearAllBindFunc()
{
    for (int n = 1; n <= m_cells.size(); ++n) {
        m_model.resetBinding(n);
        m_cells.at(n - 1)->showUnbound();
    }
    // Screen numbers start at 1, so 0 names no single screen; it is passed once, after the loop
    // has reset each one.
    TvWallManage::instance()->removeEditDecodings(0);
}

// Goes further than the menu's clear-all entry, which leaves the master and the family flag of the
// edited wall in place.
void TvWallRichScreen::onSlotClearFunc()
{
    onSlotClearAllBindFunc();
    TvWallManage *store = TvWallManage::instance();
    store->setEditMaster(0);
    store->setEditFamilyFlag(0);
}

void TvWallRichScreen::onSlotDevChange(int deviceId, int mode)
{
    // Only a decoder that left the directory unbinds its cells; a login or
    // an edit of its record keeps them.
    Q_UNUSED(mode)
    DeviceDBInfo d;
    if (CDevManager::instance()->getDevice(deviceId, &d))
        return;
    // The loop does not stop at the first match, since one decoder may be bound to several
    // screens.
    for (int n = 1; n <= m_cells.size(); ++n) {
        if (m_model.cell(n - 1).bound() && m_model.cell(n - 1).binding.deviceid == deviceId) {
            m_model.resetBinding(n);
            m_cells.at(n - 1)->showUnbound();
        }
    }
}
