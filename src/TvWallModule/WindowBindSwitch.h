#pragma once

#include <QWidget>

class TriangleSwitchButton;

// The "Bind Details" switch on the bottom edge of the TV-wall bar: a painted
// trapezoid with a label and an arrow. A click (on it or on the arrow)
// toggles it and tells whether the bound-source table should show.
class WindowBindSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit WindowBindSwitch(QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    TriangleSwitchButton *arrow() const { return m_arrow; }

public slots:
    // Sets the state without telling anyone.
    void setSwitchStatus(bool expanded);

signals:
    void signalExpand(bool expanded);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    TriangleSwitchButton *m_arrow = nullptr;
    bool m_expanded = false;
    bool m_pressed = false;
};
