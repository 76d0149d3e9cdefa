#pragma once

#include <QWidget>

class QLabel;
class WallMatrixModel;

// One screen cell of the wizard's matrix: shows its binding and takes
// decoder outputs dropped on it (the rule decides, the cell tells).
class TvWallSmallScreen : public QWidget
{
    Q_OBJECT
public:
    TvWallSmallScreen(WallMatrixModel *model, int screen, QWidget *parent);

    int screen() const { return m_screen; }
    QString text() const;
    void setText(const QString &text);
    // "Unbound Decoder".
    void showUnbound();

signals:
    // An output was bound by a drop.
    void signalBound(int screen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    WallMatrixModel *m_model;
    int m_screen;
    QLabel *m_label;
};
