#pragma once

#include <QWidget>

class DecodingTree;
class QPushButton;
class TvWallRichScreen;

// The wizard's two steps: binding outputs to screens beside the decoder
// tree, then joining screens; Previous, Next, Finish and Cancel below.
class TvWallSteps : public QWidget
{
    Q_OBJECT
public:
    enum Button { Previous = 0, Next = 1, Finish = 2, Cancel = 3 };

    explicit TvWallSteps(QWidget *parent = nullptr);

    int step() const { return m_step; }
    TvWallRichScreen *matrix() const { return m_matrix; }
    DecodingTree *tree() const { return m_tree; }
    QPushButton *button(Button b) const;

signals:
    void signalclicked(int btindex);

private:
    void onNext();
    void onPrevious();

    int m_step = 1;
    TvWallRichScreen *m_matrix;
    DecodingTree *m_tree;
    QPushButton *m_buttons[4];
};
