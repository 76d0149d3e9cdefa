#pragma once

#include "DoubleClickLockout.h"

#include <QMutex>
#include <QTimer>
#include <QTreeWidget>

class ViewSource;

// List of saved views: pressed to select, double-clicked to run, dragged
// onto a live window as "PlanView-text". Unticked views, views of a TV wall
// and, while searching, views whose name lacks the key are hidden.
class ViewWidget : public QTreeWidget
{
    Q_OBJECT

public:
    enum { ViewItemType = 3 };

    explicit ViewWidget(QWidget *parent = nullptr);
    ~ViewWidget() override;

    void currentViewCode(QString &code) const;
    void clearSelection();
    void setSearchKey(bool searchMode, const QString &key);
    void filterViews(bool searchMode, const QString &key);
    bool searchMode() const { return m_searchMode; }
    QString searchKey() const { return m_searchKey; }
    QTreeWidgetItem *itemForView(int planviewId) const;
    const DoubleClickLockout &lockout() const { return m_lockout; }

signals:
    void currentSelectPlanviewId(int);
    void planviewDoubleClicked(QString);

public slots:
    void initViewTree();
    void itemDoubleClickedSlot(QTreeWidgetItem *item, int column);
    void itemPressedSlot(QTreeWidgetItem *item, int column);
    void delPlanViewSlot(int planviewId);
    void addNewPlanViewSuccessSlot(int planviewId);
    // One 100 ms tick of the double-click lock-out.
    void timeoutSlot();
    void modifyPlanviewSlot(int planviewId);
    void planviewCheckStateSlot(int planviewId, int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidgetItem *makeItem(int planviewId, const QString &name) const;
    static int viewIdOf(const QTreeWidgetItem *item);

    ViewSource *m_source = nullptr;
    QTimer m_timer;
    DoubleClickLockout m_lockout;
    QMutex m_mutex;
    int m_dragSourceId = -1; // view under the last left press, -1 for none
    bool m_searchMode = false;
    QString m_searchKey;
};
