/*
 * Lays out a control bar with a wall list, split buttons and command buttons, and turns their use
 * into signals for others to act on. Wall ids live as item data in the list, where tvWallIdAt and
 * currentTvWallId read them; the list stays empty until refreshTvWallList is called. Command
 * buttons enter the layout in the order they are made, and paintEvent draws two plates behind them
 * from the positions of the first and last button of each group. The polling button is the one
 * command with a state, kept in m_polling.
 */
#include "PoorCtrBar.h"

#include "SubStationLookup.h"
#include "TvWallManage.h"
#include "WindowBindSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {
const int kWallsWidth = 100;
}

PoorCtrBar::PoorCtrBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(44);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 0, 30, 0);
    layout->setSpacing(10);
    m_walls = new QComboBox(this);
    // A name cut short shows whole as the row's tooltip.
    m_walls->setFixedWidth(kWallsWidth);
    m_walls->setStyleSheet(QStringLiteral("QComboBox{border:none;background:#323232;border-radius:10px;"
                                          "color:#b5b5b6;font-size:12px;padding-right:5px;}"
                                          "QComboBox::drop-down{background:transparent;}"
                                          "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
                                          "QComboBox::down-arrow:hover{image:url(:/realCtrlBar/down_arrow_hover1);}"));
    layout->addWidget(m_walls);
    // The side gives both picture and split: 6 loads spt36 and signals 6 by 6. There is no 7 by 7.
    const int sides[] = {1, 2, 3, 4, 5, 6, 8};
    for (int side : sides) {
        auto *b = new QPushButton(this);
        b->setFixedSize(24, 19);
        const QString picture = QStringLiteral("spt%1").arg(side * side);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;background-image:url(:/realCtrlBar/%1-normal);}"
                                        "QPushButton:hover,QPushButton:pressed{background-image:url(:/realCtrlBar/%1-hover);}")
                             .arg(picture));
        connect(b, &QPushButton::clicked, this, [this, side] { emit signalSplitNum(side, side); });
        layout->addWidget(b);
        m_splits.append(b);
    }
    layout->addStretch();
    // First button of the left plate in paintEvent, m_back being its last; a command made between
    // the two lands on that plate.
    m_free = commandButton(tr("free open window"), pictures(QStringLiteral(":/poorbar/free")));
    connect(m_free, &QPushButton::clicked, this, &PoorCtrBar::signalOpen);
    connect(commandButton(tr("sync scene"), pictures(QStringLiteral(":/poorbar/sync"))), &QPushButton::clicked, this,
            &PoorCtrBar::signalSync);
    connect(commandButton(tr("save view"), pictures(QStringLiteral(":/realCtrlBar/save"))), &QPushButton::clicked,
            this, &PoorCtrBar::signalSave);
    Pictures polling = pictures(QStringLiteral(":/realCtrlBar/seq"));
    polling.disabled = QStringLiteral(":/poorbar/polling_distvwall");
    m_pollingButton = commandButton(tr("Open Polling"), polling);
    connect(m_pollingButton, &QPushButton::clicked, this, &PoorCtrBar::onPollingClicked);
    // Not in the layout: it sits on the bar's bottom edge (resizeEvent).
    m_detail = new WindowBindSwitch(this);
    connect(m_detail, &WindowBindSwitch::signalExpand, this, &PoorCtrBar::signalSwitchDetail);
    // These three show their own picture again while pressed.
    m_back = commandButton(tr("back to Live"), pressedAsNormal(QStringLiteral(":/poorbar/poorbar_back")));
    connect(m_back, &QPushButton::clicked, this, [this] {
        // The table goes with the page; the switch is left collapsed.
        emit signalSwitchDetail(false);
        m_detail->setSwitchStatus(false);
        emit signalBack();
    });
    // Each plate reaches 6 pixels beyond its buttons, so this gap has to exceed 12 for the two to
    // stay apart.
    layout->addSpacing(20);
    m_clearAll = commandButton(tr("Clear Scenes"), pressedAsNormal(QStringLiteral(":/poorbar/poorbar_clear")));
    connect(m_clearAll, &QPushButton::clicked, this, &PoorCtrBar::signalClear);
    m_clearOne = commandButton(tr("Clear Scene"), pressedAsNormal(QStringLiteral(":/poorbar/poorbar_stop")));
    connect(m_clearOne, &QPushButton::clicked, this, &PoorCtrBar::signalStop);
    // Also fires when code changes the row. Refilling a filled list clears it first, which signals
    // wall 0 for row -1, and then signals the id of the first item added.
    connect(m_walls, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int row) { emit signalChangeTvwall(tvWallIdAt(row)); });
}

// The hover picture serves for the press too: ":/poorbar/free" gives ":/poorbar/free_hover" for
// both. No disabled picture is set.
PoorCtrBar::Pictures PoorCtrBar::pictures(const QString &normal)
{
    const QString hover = normal + QStringLiteral("_hover");
    return {normal, hover, hover, QString()};
}

PoorCtrBar::Pictures PoorCtrBar::pressedAsNormal(const QString &normal)
{
    return {normal, normal + QStringLiteral("_over"), normal, QString()};
}

QString PoorCtrBar::commandStyle(const Pictures &p)
{
    // The pressed rule follows the hover rule: a press under the pointer shows it.
    QString sheet = QStringLiteral("QPushButton{border:none;background:transparent;background-image:url(%1);}"
                                   "QPushButton:hover{background-image:url(%2);}"
                                   "QPushButton:pressed{background-image:url(%3);}")
                        .arg(p.normal, p.hover, p.pressed);
    // Without a disabled picture the rule is left out, and a disabled button goes on showing its
    // normal one.
    if (!p.disabled.isEmpty())
        sheet += QStringLiteral("QPushButton:disabled{background-image:url(%1);}").arg(p.disabled);
    return sheet;
}

// Needs the bar's layout to exist, as it appends the button there; the order of calls is the order
// on screen.
QPushButton *PoorCtrBar::commandButton(const QString &tip, const Pictures &p)
{
    auto *b = new QPushButton(this);
    b->setFixedSize(17, 17);
    b->setToolTip(tip);
    b->setStyleSheet(commandStyle(p));
    layout()->addWidget(b);
    return b;
}

void PoorCtrBar::refreshTvWallList()
{
    m_walls->clear();
    QList<TvWallRecord> walls;
    if (TvWallManage *store = TvWallManage::instance())
        store->getAllTvWalls(walls);
    int listed = 0;
    for (const TvWallRecord &w : walls) {
        if (w.active <= 0)
            continue;
        const QString name = QString::fromUtf8(w.name);
        m_walls->addItem(name, w.id);
        m_walls->setItemData(m_walls->count() - 1, name, Qt::ToolTipRole);
        ++listed;
    }
    QList<SlaveDBInfo> slaves;
    SubStationLookup::instance()->getSlaveList(slaves);
    for (const SlaveDBInfo &s : slaves) {
        const QString text = tr("Sub-station:") + SubStationLookup::instance()->getSlaveName(s.ID);
        m_walls->addItem(text, s.ID);
        m_walls->setItemData(m_walls->count() - 1, text, Qt::ToolTipRole);
    }
    // The placeholder has no item data and so reads as wall 0. It comes after the sub-stations:
    // with two of them it is row 2, and row 0 stays current.
    if (listed == 0)
        m_walls->addItem(tr("empty tvwall"));
    m_walls->setCurrentIndex(0);
}

// Changes flag, tooltip and pictures but sends nothing, so a caller can match the button to a
// state without signalPolling going out.
void PoorCtrBar::setPollingButtonState(bool on)
{
    m_polling = on;
    m_pollingButton->setToolTip(on ? tr("Stop Polling") : tr("Open Polling"));
    const QString disabled = QStringLiteral(":/poorbar/polling_distvwall");
    // Once toggled, the off picture has a pressed form of its own.
    const Pictures p = on ? Pictures{QStringLiteral(":/realCtrlBar/seqstop"), QStringLiteral(":/realCtrlBar/seqstop_hover"),
                                     QStringLiteral(":/realCtrlBar/seqstop_pressed"), disabled}
                          : Pictures{QStringLiteral(":/realCtrlBar/seq"), QStringLiteral(":/realCtrlBar/seq_hover"),
                                     QStringLiteral(":/realCtrlBar/seq_press"), disabled};
    m_pollingButton->setStyleSheet(commandStyle(p));
}

void PoorCtrBar::onPollingClicked()
{
    setPollingButtonState(!m_polling);
    emit signalPolling(m_polling);
}

int PoorCtrBar::currentTvWallId() const
{
    return m_walls->currentData().toInt();
}

int PoorCtrBar::tvWallIdAt(int row) const
{
    return m_walls->itemData(row).toInt();
}

// An id not in the list leaves the selection alone; choosing the current row again sends no
// signal.
void PoorCtrBar::switchToTvwall(int wallId)
{
    const int row = m_walls->findData(wallId);
    if (row >= 0)
        m_walls->setCurrentIndex(row);
}

void PoorCtrBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Never over the split buttons: in a narrow bar (a 1024 x 768 window)
    // the middle lies on the last of them.
    const int afterSplits = m_splits.last()->geometry().right() + 1 + layout()->spacing();
    // The last split button's right edge is pixel 367, so afterSplits is 378. With a switch 60
    // pixels wide, a 600 pixel bar would put it at 280 and gets 378 instead; a 1000 pixel bar gets
    // 480.
    m_detail->move(qMax(width() / 2 - m_detail->width() / 3, afterSplits), height() - m_detail->height());
}

void PoorCtrBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill(QStringLiteral("#323232"));
    p.setPen(fill);
    p.setBrush(fill);
    const QMargins around(6, 6, 6, 6);
    // Covers m_free to m_back: buttons 17 pixels high with 6 added above and below make a plate 29
    // high in the 44 pixel bar.
    p.drawRoundedRect(QRect(m_free->geometry().topLeft(), m_back->geometry().bottomRight()) + around, 5, 5);
    p.drawRoundedRect(QRect(m_clearAll->geometry().topLeft(), m_clearOne->geometry().bottomRight()) + around, 5, 5);
}
