#pragma once

#include "TvWallRecords.h"
#include "WallMatrixModel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QPushButton;
class TvWallSmallScreen;

// The wizard's screen matrix: cells over WallMatrixModel, the grid-size bar
// of the binding step and the join bar of the combine step.
class TvWallRichScreen : public QWidget
{
    Q_OBJECT
public:
    enum { BarHeight = 44 };

    explicit TvWallRichScreen(QWidget *parent = nullptr);

    WallMatrixModel &model() { return m_model; }
    void loadTvWall(const TvWallRecord &wall);
    void setSplitNum(int rows, int cols);
    void setScreenText(int screen, const QString &text);
    void setScreenDecoding(int screen, const DecodingRecord &binding);
    void showCtrlBar(bool binding);
    void setShowMode(int mode);
    int mode() const { return m_mode; }
    int getSplitInfo(int &rows, int &cols) const;
    QList<GridItemRecord> commitScreens() { return m_model.commit(); }
    bool layoutChanged() const { return m_model.layoutChanged(); }
    TvWallSmallScreen *cell(int screen) const { return m_cells.value(screen - 1); }
    QRect selection() const { return m_selection; }
    // The grid positions a drag from press to current point touches.
    QRect gridRectOf(const QPoint &press, const QPoint &current) const;

public slots:
    void onSlotJointScreenFunc();
    void onSlotUnjointScreenFunc();
    void onSlotClearAllBindFunc();
    void onSlotDevChange(int deviceId, int mode);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void split(int rows, int cols);
    void clearJoins();
    void relayout();
    QSize cellSize() const;

    WallMatrixModel m_model;
    QList<TvWallSmallScreen *> m_cells;
    QGridLayout *m_grid;
    QWidget *m_splitBar;
    QWidget *m_joinBar;
    QComboBox *m_rowBox;
    QComboBox *m_colBox;
    int m_mode = 0;
    QRect m_selection; // grid positions
    QPoint m_press{-1, -1};
    bool m_dragging = false;
};
