// The drawing area of the custom split editor: the grid, the joined blocks
// and the selection dragged over the cells.
#pragma once

#include "CustomSplitModel.h"

#include <QWidget>

class CustomSplitDrawWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSplitDrawWidget(QWidget *parent = nullptr);

    WndSplit currentSplit() const { return m_model.currentSplit(); }
    void joinSelection();
    const CustomSplitModel &model() const { return m_model; }

public slots:
    void onSlotSplitNumberWindow(int rows, int cols);
    void onSlotUpdateSplitData(WndSplit split);

signals:
    void signalCustomSplit(WndSplit split);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CustomSplitModel m_model;
};
