#pragma once

#include <QWidget>

class FlowLayout;

// The container that lays the view cards out left to right in rows; it
// grows to the height its cards need, never lower than its parent.
class FlowLayoutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FlowLayoutWidget(QWidget *parent = nullptr);

    void addItemWidget(QWidget *widget);
    void removeItemWidget(QWidget *widget);
    void setCardPageStyle();
    FlowLayout *flowLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FlowLayout *m_layout = nullptr;
    int m_backgroundMode = 1;
};
