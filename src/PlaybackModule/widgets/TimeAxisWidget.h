// The painted ruler of one day: ticks and labels at 24, 48, 288 or 1440
// divisions; reports wheel steps. Its strip handles the pointer.
#pragma once

#include <QWidget>

class TimeAxisWidget : public QWidget
{
    Q_OBJECT
public:
    enum { Height = 28 };

    explicit TimeAxisWidget(QWidget *parent = nullptr);

    void setDivisions(int count);
    int divisions() const { return m_divisions; }

signals:
    // 1 for an upward wheel movement, -1 for a downward one.
    void wheelAxis(double delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_divisions = 24;
};
