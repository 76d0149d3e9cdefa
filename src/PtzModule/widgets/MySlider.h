// The PTZ step slider (0 to 8), drawn from pictures by MySliderStyle.
#pragma once

#include <QPixmap>
#include <QSlider>

class MySlider : public QSlider
{
    Q_OBJECT
public:
    explicit MySlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Copies each given picture unless that picture was set before; null
    // arguments are skipped.
    void setPixmaps(const QPixmap *groove, const QPixmap *pressedHandle, const QPixmap *handle);
    // 0 groove, 1 handle, 2 pressed handle; anything else: none.
    QPixmap pixmap(int kind) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_groove;
    QPixmap m_handle;
    QPixmap m_pressed;
};
