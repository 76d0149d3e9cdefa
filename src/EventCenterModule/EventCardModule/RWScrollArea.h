#ifndef RWSCROLLAREA_H
#define RWSCROLLAREA_H

#include <QScrollArea>

// The scroll area around an event card panel; reports its position and
// viewport height.
class RWScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit RWScrollArea(QWidget *parent = nullptr);

signals:
    void sig_setY(int y);
    void sig_setViewportHeight(int height);

public slots:
    void onSlotScrollHeight(int height);
    void Fire_emitSignals();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

#endif
