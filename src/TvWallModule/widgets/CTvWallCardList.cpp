#include "CTvWallCardList.h"

#include "FlowLayout.h"
#include "SplitViewWidget.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"

CTvWallCardList::CTvWallCardList(QWidget *parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(this, 0, 2, 2))
    , m_addCard(new SplitViewWidget(this))
{
    m_layout->addWidget(m_addCard);
    connect(m_addCard, &SplitViewWidget::signalclicked, this, &CTvWallCardList::signaladdtv);
    connect(TvWallBridge::instance(), &TvWallBridge::wallsChanged, this, &CTvWallCardList::refreshdata);
    refreshdata();
}

void CTvWallCardList::refreshdata()
{
    // The rebuild may run inside a card's own switch or delete handler: the
    // old cards leave at once but are deleted only after it returned.
    for (SplitViewWidget *card : m_cards) {
        m_layout->removeWidget(card);
        card->hide();
        card->disconnect(this);
        card->deleteLater();
    }
    m_cards.clear();
    QList<TvWallRecord> walls;
    TvWallManage::instance()->getAllTvWalls(walls);
    for (const TvWallRecord &w : walls) {
        auto *card = new SplitViewWidget(w, this);
        connect(card, &SplitViewWidget::signalclicked, this, &CTvWallCardList::signaladdtv);
        connect(card, &SplitViewWidget::signalTvWallEnable, TvWallBridge::instance(),
                &TvWallBridge::announceWallsChanged);
        m_layout->addWidget(card);
        m_cards.append(card);
    }
}
