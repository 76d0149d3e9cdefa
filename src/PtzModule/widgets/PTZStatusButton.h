// Push button of the lens rows: reports a left press as 0 and a left release
// as 1, and shows a pointing hand while hovered.
#pragma once

#include <QPushButton>

class PTZStatusButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PTZStatusButton(QWidget *parent = nullptr);

signals:
    void clicked(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
