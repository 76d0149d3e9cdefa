/*
 * Shows the stored views as cards in a scrolling flow, after one add card, and keeps them in step
 * with the port's cache. The cards are built from the cache at start and again on wallsChanged; in
 * between, single cards are added, refreshed or removed by view id. A card's delete request is
 * handled here through the saver, a modify request is passed on as a signal, and a click on the
 * enable box goes straight to PlanEditPort. The page has to resize the flow itself when the cards
 * or its own size change.
 */
#include "PlanViewCardWidget.h"

#include "FlowLayoutWidget.h"
#include "PlanCardLayout.h"
#include "PlanEditPort.h"
#include "PlanViewIcon.h"
#include "PlanViewPort.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

PlanViewCardWidget::PlanViewCardWidget(PlanViewPort *port, QWidget *parent)
    : QWidget(parent), m_port(port), m_saver(port)
{
    resize(1024, 500);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{ border:none; }"));
    m_addCard = new PlanViewIcon(-1, tr("View name"), this);
    m_addCard->setFixedSize(180, 185);
    // A window count of -1 turns this card into the add card, whose left press emits clicked().
    m_addCard->setWindowCount(-1);
    m_addCard->setViewId(0);
    m_flow = new FlowLayoutWidget(this);
    m_flow->setCardPageStyle();
    m_flow->setMinimumHeight(PlanCardLayout::MinHeight);
    m_flow->setObjectName(QStringLiteral("widget"));
    m_flow->setStyleSheet(QStringLiteral("QWidget#widget{color:red;background:none;font-size:13px;}"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area is not set to resize its widget, so the flow keeps the size that init and
    // fitFlowToWidth give it.
    m_scroll->setWidget(m_flow);
    m_flow->addItemWidget(m_addCard);
    m_layout->addWidget(m_scroll);
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:10px;background:transparent;}"
        "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%);border-radius:4px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::sub-line:vertical{image:url(:/common/up);}"
        "QScrollBar::sub-line:vertical:hover{image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical{image:url(:/common/down);}"
        "QScrollBar::add-line:vertical:hover{image:url(:/common/down_hover);}"));

    connect(m_addCard, &PlanViewIcon::clicked, this, &PlanViewCardWidget::addNewPlanView);
    PlanEditPort *edits = PlanEditPort::instance();
    connect(this, &PlanViewCardWidget::delPlanViewSignal, edits, &PlanEditPort::announceViewDeleted);
    connect(edits, &PlanEditPort::wallsChanged, this, &PlanViewCardWidget::init);
    // Needs m_flow to exist. The add card is not in m_cards, so a rebuild leaves it alone.
    init();
}

void PlanViewCardWidget::translateLanguage()
{
    // Giving each box the state it already has makes tr() run again for its text.
    for (PlanViewIcon *card : qAsConst(m_cards))
        card->setEnableState(card->checkBox()->isChecked());
}

PlanViewIcon *PlanViewCardWidget::buildCard(const PlanViewDBInfo &view, QWidget *parent)
{
    auto *card = new PlanViewIcon(view.planviewId, view.name, parent);
    card->setViewId(view.planviewId);
    // A positive cuspid wins over wndNum: cuspid 3 with wndNum 4 shows custom split 3, while
    // cuspid 0 shows 4 windows.
    if (view.cuspid > 0)
        card->setCustomSplit(view.cuspid);
    else
        card->setWindowCount(view.wndNum);
    card->setFixedSize(180, 190);
    connect(card, &PlanViewIcon::delPlanView, this, &PlanViewCardWidget::delPlanViewSlot);
    connect(card, &PlanViewIcon::modifyPlanView, this, &PlanViewCardWidget::modifyPlanViewSignal);
    connect(card, &PlanViewIcon::planviewCheckStateSignal, PlanEditPort::instance(),
            &PlanEditPort::announceViewChecked);
    m_flow->addItemWidget(card);
    m_cards.append(card);
    return card;
}

PlanViewIcon *PlanViewCardWidget::cardOf(int viewId) const
{
    for (PlanViewIcon *card : m_cards)
        if (card->viewId() == viewId)
            return card;
    return nullptr;
}

void PlanViewCardWidget::init()
{
    const QList<PlanViewDBInfo> views = m_port->cachedViews();
    while (!m_cards.isEmpty()) {
        // The card leaves the list before it is deleted, so m_cards never holds a dead pointer.
        PlanViewIcon *card = m_cards.takeFirst();
        m_flow->removeItemWidget(card);
        delete card;
    }
    // A switchFlag of 0 shows the box checked, any other value unchecked.
    for (const PlanViewDBInfo &view : views) {
        PlanViewIcon *card = buildCard(view, this);
        // Shows the stored state; announces nothing.
        card->setEnableState(view.switchFlag == 0);
    }
    m_flow->resize(width(),
                   std::max({int(PlanCardLayout::MinHeight), PlanCardLayout::rebuiltHeight(m_cards.size()), height()}));
}

// Takes the largest of three heights, so the flow leaves no gap below and scrolls when the cards
// need more. On a page 500 high, cards needing 700 give a flow of 700, and cards needing 300 give
// 500, provided MinHeight is no larger.
void PlanViewCardWidget::fitFlowToWidth()
{
    // The white flow reaches the page's bottom: the scroll area fills the page.
    m_flow->resize(width(), std::max({int(PlanCardLayout::MinHeight),
                                      PlanCardLayout::heightFor(m_cards.size(), width()), height()}));
}

void PlanViewCardWidget::addViewCard(int viewId)
{
    for (const PlanViewDBInfo &view : m_port->cachedViews()) {
        if (view.planviewId == viewId) {
            buildCard(view, m_flow);
            break;
        }
    }
    fitFlowToWidth();
}

// Reads the split and the name from the cache again; the card's place and its enable box stay as
// they are.
void PlanViewCardWidget::refreshViewCard(int viewId)
{
    PlanViewIcon *card = cardOf(viewId);
    if (!card)
        return;
    for (const PlanViewDBInfo &view : m_port->cachedViews()) {
        if (view.planviewId != viewId)
            continue;
        if (view.cuspid > 0)
            card->setCustomSplit(view.cuspid);
        else
            card->setWindowCount(view.wndNum);
        card->setViewName(view.name);
        break;
    }
    card->update();
}

void PlanViewCardWidget::delPlanViewSlot(int viewId)
{
    // The store goes first: if the removal fails, the card stays and no deletion is announced.
    if (!m_saver.remove(viewId)) {
        ZMessageBox::showMessage(PlanViewSaver::message(PlanViewSaver::StoreFailed), ZMessageBox::Ok, QString(), 0);
        return;
    }
    // Runs backwards so that takeAt(i) shifts only entries already checked: taking index 2 of 4
    // moves index 3 to 2, and the loop goes on with 1.
    for (int i = m_cards.size() - 1; i >= 0; --i) {
        if (m_cards.at(i)->viewId() != viewId)
            continue;
        PlanViewIcon *card = m_cards.takeAt(i);
        m_flow->removeItemWidget(card);
        delete card;
    }
    fitFlowToWidth();
    emit delPlanViewSignal(viewId);
}

void PlanViewCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void PlanViewCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFlowToWidth();
}
