#ifndef DISARMSETBARBACK_H
#define DISARMSETBARBACK_H

#include "DayBarEdit.h"

#include <QWidget>

// The 96 quarter-hour cells of one day, switched with the mouse (DayBarEdit
// decides); at most four periods a day.
class DisarmSetBarBack : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetBarBack(QWidget *parent = nullptr);

    void setCells(const DayPattern::CellArray &cells);
    DayPattern::CellArray cells() const { return m_edit.cells(); }
    // Whole pixels per cell, at least 1. It follows the width the layout
    // gives; the bar never resizes itself (that would loop inside its layout).
    int cellWidth() const { return qMax(1, width() / int(DayPattern::Cells)); }

signals:
    // After a left-button release, and after a refused cell during a drag.
    void signalMouseRealse();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static void refuse();

    DayBarEdit m_edit;
};

#endif
