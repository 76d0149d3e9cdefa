#pragma once

#include <QWidget>

class PlanViewIconWidget;
class QCheckBox;
class QLabel;
class QPushButton;
struct TvWallRecord;

// One card of the TV-wall list: name, layout thumbnail, enable switch,
// modify and delete. The add card (no wall) only answers a left click.
class SplitViewWidget : public QWidget
{
    Q_OBJECT
public:
    // The add card.
    explicit SplitViewWidget(QWidget *parent = nullptr);
    SplitViewWidget(const TvWallRecord &wall, QWidget *parent);

    int wallId() const { return m_wallId; }
    int windowCount() const { return m_windowCount; }
    QCheckBox *enableSwitch() const { return m_switch; }
    QPushButton *modifyButton() const { return m_modify; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *nameLabel() const { return m_name; }

signals:
    void signalclicked();
    void signalTvWallEnable();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build();
    void hideControls();
    void onSwitch(bool checked);
    void onModify();
    void onDelete();

    int m_windowCount = -1;
    int m_wallId = -1;
    bool m_pressed = false;
    QLabel *m_name = nullptr;
    PlanViewIconWidget *m_icon = nullptr;
    QCheckBox *m_switch = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
};
