#pragma once

#include "TvWallRecords.h"
#include "WallMatrixModel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QMenu;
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
    // The screen (from 1) the binding step's press or the tree chose; 0 none.
    int selectedScreen() const { return m_selectedScreen; }
    // Fills the context menu for a click at pos; false when none shows there
    // (the combine step, or no selected screen under the click).
    bool prepareContextMenu(const QPoint &pos);
    QMenu *contextMenu() const { return m_menu; }

public slots:
    void onSlotDevChange(int deviceId, int mode);
    // Selects the screen bound to that decoder output.
    void onSlotSelectScreen(int deviceId, const QString &outputId);
    void onSlotClearCurBindFunc();
    // Every cell unbound; the edit master and family stay.
    void onSlotClearAllBindFunc();
    void onSlotJointScreenFunc();
    void onSlotUnjointScreenFunc();
    // The grid-size bar's clear: as clear all, and the master and family go.
    void onSlotClearFunc();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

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
    int m_selectedScreen = 1;
    QMenu *m_menu;
};
