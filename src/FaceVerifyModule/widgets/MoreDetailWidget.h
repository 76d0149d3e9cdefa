#pragma once

#include "VerifyAlarmInfo.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class SingleDetailWidget;

// The panel that slides in over a comparison's detail with every person
// after the best one; its back button slides it out again.
class MoreDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MoreDetailWidget(QWidget *parent = nullptr);
    // A single panel per hit from the second on, in place of the ones before.
    void setData(const VerifyAlarmInfo &record);
    QList<SingleDetailWidget *> singles() const;
    QPushButton *backButton() const { return m_back; }
    QHBoxLayout *panelLayout() const { return m_layout; }

signals:
    void signalReshowStatistic();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    QPushButton *m_back = nullptr;
};
