#pragma once

#include <QPushButton>

// The small painted arrow of the "Bind Details" switch: up while the
// bound-source table is shown, down otherwise.
class TriangleSwitchButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TriangleSwitchButton(QWidget *parent = nullptr);

    void setUp(bool up);
    bool isUp() const { return m_up; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_up = false;
};
