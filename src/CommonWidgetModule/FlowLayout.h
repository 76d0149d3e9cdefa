#pragma once

#include <QLayout>
#include <QList>
#include <QMutex>
#include <QStyle>

// Places its widgets left to right in their own size and wraps to a new row
// at the right edge. Each layout pass records the height the rows need
// (contentHeight), which the owner reads to fix its own height.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(QWidget *parent = nullptr, int margin = 0, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    int contentHeight() const { return m_contentHeight; }
    int horizontalSpacing() const;
    int verticalSpacing() const;

public slots:
    // Connected to every card's clicked(): the other cards lose their mark.
    void unselectedOtrosItems();

private:
    int doLayout(const QRect &rect);
    int smartSpacing(QStyle::PixelMetric pm) const;
    QList<QLayoutItem *> snapshot() const;

    QList<QLayoutItem *> m_items;
    mutable QMutex m_lock;
    int m_hSpace;
    int m_vSpace;
    int m_contentHeight = 0;
};
