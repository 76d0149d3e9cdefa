#ifndef PLANNAVIGATIONWIDGET_H
#define PLANNAVIGATIONWIDGET_H

#include <QWidget>

class EnableRatingWidget;
class EventPlanManage;
class LinkageSetWidget;
class PlanEventNavigation;
class PlanEventSelectWidget;
class QComboBox;
class QPushButton;
class QStackedWidget;

// The event-plan wizard body: the step bar and the three pages (sources,
// linkage, schedule and level). The pages read the edit state once, here.
class PlanNavigationWidget : public QWidget
{
    Q_OBJECT
public:
    PlanNavigationWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent = nullptr);

    PlanEventNavigation *stepBar() const { return m_bar; }
    QStackedWidget *stack() const { return m_stack; }
    PlanEventSelectWidget *sourcePage() const { return m_sources; }
    LinkageSetWidget *linkagePage() const { return m_linkage; }
    EnableRatingWidget *ratingPage() const { return m_rating; }

    // The pages' shared looks and the cancel question: only Yes cancels.
    static QString comboStyle();
    static QPushButton *stepButton(const QString &text, QWidget *parent);
    static bool askCancel();
    // The highlighted entry of a box shows as a tool tip at the mouse.
    static void showHighlightTips(QComboBox *box);

signals:
    void cancelNavigation();
    void finishNavigation();

public slots:
    void cancelNavigationSlot();
    void turnEventSelectPageSlot();
    void turnLinkageSetPageSlot();
    void turnEnableRatingPageSlot();
    void finishNavigationSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void turnTo(int page);

    PlanEventNavigation *m_bar;
    QStackedWidget *m_stack;
    PlanEventSelectWidget *m_sources;
    LinkageSetWidget *m_linkage;
    EnableRatingWidget *m_rating;
};

#endif
