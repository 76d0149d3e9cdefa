#pragma once

#include <QWidget>

class PlanViewIconWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One card of the card page: a view's name, its layout thumbnail, the
// "Enabled" box and the modify and delete buttons; with window count -1 the
// add card. Only the operator's click on the box announces an enable change.
class PlanViewIcon : public QWidget
{
    Q_OBJECT
public:
    PlanViewIcon(int viewId, const QString &name, QWidget *parent = nullptr);

    void setViewId(int viewId) { m_viewId = viewId; }
    int viewId() const { return m_viewId; }
    void setWindowCount(int n);
    void setCustomSplit(int customSplitId);
    void setViewName(const QString &name);
    // Shows the stored state without announcing it.
    void setEnableState(bool enabled);
    bool isAddCard() const { return m_mode == 1; }
    QCheckBox *checkBox() const { return m_check; }
    QPushButton *modifyButton() const { return m_modify; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *nameLabel() const { return m_name; }

signals:
    void modifyPlanView(int viewId);
    void delPlanView(int viewId);
    void clicked();
    void planviewCheckStateSignal(int viewId, int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void delSlot();
    void setCheckText(int state);

    int m_mode = 0;
    int m_viewId;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_name = nullptr;
    PlanViewIconWidget *m_thumb = nullptr;
    QCheckBox *m_check = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
};
