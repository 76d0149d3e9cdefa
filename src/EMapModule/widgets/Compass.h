#ifndef COMPASS_H
#define COMPASS_H

#include "CompassZones.h"

#include <QPixmap>
#include <QWidget>

// The compass rose over the map: a press in one of its four zones asks the
// view to scroll that way.
class Compass : public QWidget
{
    Q_OBJECT
public:
    explicit Compass(QWidget *parent = nullptr);
    const CompassZones &zones() const { return m_zones; }

signals:
    void signalDirection(int direction);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    CompassZones m_zones;
};

#endif
