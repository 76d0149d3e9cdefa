// The rows block of the time line: the label column and the rows, each in
// a scroll area, scrolling together vertically; the rows follow the
// ruler's horizontal scrolling.
#pragma once

#include "ChannelWindowWidget.h"
#include "LeftWindowWidget.h"

#include <QWidget>

class QScrollArea;

class WindowLogInfoWidget : public QWidget
{
    Q_OBJECT
public:
    enum { VisibleHeight = 119, ScrollBarWidth = 10 };

    explicit WindowLogInfoWidget(QWidget *parent = nullptr);

    ChannelWindowWidget *rows() const { return m_rows; }
    LeftWindowWidget *labels() const { return m_labels; }
    QScrollArea *rowsArea() const { return m_rightArea; }
    QScrollArea *labelsArea() const { return m_leftArea; }
    int areaWidth() const;
    int verticalValue() const;
    // Selects a window and scrolls both columns to it, without emitting
    // rowSelected.
    void selectRow(int row);
    void setScale(int width, int divisions);
    void resetZoom();

signals:
    void setRowSelected(int row);
    void rowSelected(int row);
    void hScrollValueChanged(int value);

public slots:
    void onSlotSetHScrollValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LeftWindowWidget *m_labels = nullptr;
    ChannelWindowWidget *m_rows = nullptr;
    QScrollArea *m_leftArea = nullptr;
    QScrollArea *m_rightArea = nullptr;
};
