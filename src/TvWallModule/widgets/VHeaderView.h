#pragma once

#include <QHeaderView>

// The task table's row header: the weekday of each row, Monday first.
class VHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    enum { SectionHeight = 40, Width = 81 };

    explicit VHeaderView(QWidget *parent = nullptr);

    static QString dayName(int row);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
