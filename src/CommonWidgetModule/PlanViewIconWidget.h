#pragma once

#include "TvWallRecords.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QWidget>

struct WndSplit;

// The layout thumbnail (160 x 160) of a view or a TV wall: a standard split
// by window count, a plain grid, a custom split with merged blocks, or a TV
// wall with its virtual screens; -1 windows draws the add sign.
class PlanViewIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewIconWidget(QWidget *parent = nullptr);

    // Drops the custom split and the virtual screens; rows and cols stay.
    void setWindowCount(int n);
    // Window count rows x cols; the custom split and virtual screens stay.
    void setGrid(int rows, int cols);
    // Reads the split from the custom-split store (nothing known: no lines).
    void setCustomSplit(int customSplitId);
    // The wall's grid and virtual screens from the TV-wall store; a wall
    // without virtual screens keeps the picture set before.
    void setNvdTvwallSplit(int wallId);

    // The merged blocks of a split in grid units, by merge group.
    static QMap<int, QRectF> blocksOf(const WndSplit &split);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadCustomSplit(int customSplitId);

    int m_customSplitId = 0;
    QMap<int, QRectF> m_blocks;
    int m_rows = 0;
    int m_cols = 0;
    QList<VirtualScreenRecord> m_screens;
    int m_windowCount = 0;
};
