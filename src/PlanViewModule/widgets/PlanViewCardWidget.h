#pragma once

#include "PlanViewSaver.h"

#include <QList>
#include <QWidget>

class FlowLayoutWidget;
class PlanViewIcon;
class PlanViewPort;
class QHBoxLayout;
class QScrollArea;
struct PlanViewDBInfo;

// The first page of the view-plan tab: the add card, then one card per
// cached view.
class PlanViewCardWidget : public QWidget
{
    Q_OBJECT
public:
    PlanViewCardWidget(PlanViewPort *port, QWidget *parent = nullptr);

    void addViewCard(int viewId);
    void refreshViewCard(int viewId);
    // Rebuilds every card from the cache.
    void init();
    // Deletes the view (after the card's question was answered Yes).
    void delPlanViewSlot(int viewId);

    const QList<PlanViewIcon *> &cards() const { return m_cards; }
    PlanViewIcon *addCard() const { return m_addCard; }
    FlowLayoutWidget *flowWidget() const { return m_flow; }
    PlanViewIcon *cardOf(int viewId) const;
    void translateLanguage();

signals:
    void addNewPlanView();
    void modifyPlanViewSignal(int viewId);
    void delPlanViewSignal(int viewId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PlanViewIcon *buildCard(const PlanViewDBInfo &view, QWidget *parent);
    void fitFlowToWidth();

    PlanViewPort *m_port;
    PlanViewSaver m_saver;
    QHBoxLayout *m_layout = nullptr;
    QList<PlanViewIcon *> m_cards;
    PlanViewIcon *m_addCard = nullptr;
    QScrollArea *m_scroll = nullptr;
    FlowLayoutWidget *m_flow = nullptr;
};
