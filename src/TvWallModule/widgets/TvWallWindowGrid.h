#pragma once

#include <QPointer>
#include <QWidget>

// The ground of a virtual screen's decoder windows: the cells are laid on it
// one pixel apart, so the lighter lines between them show the split, and it
// frames the selected cell in the pixels around it.
class TvWallWindowGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallWindowGrid(QWidget *parent = nullptr);

    // The cell framed; nullptr frames none.
    void setSelectedCell(QWidget *cell);
    QWidget *selectedCell() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_selected;
};
