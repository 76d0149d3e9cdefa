// The tool column beside a live page's video panel.
#pragma once

#include <QWidget>

class RightToolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RightToolWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
