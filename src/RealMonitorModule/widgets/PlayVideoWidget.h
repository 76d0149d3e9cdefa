// The video surface of a window. Its registry handle is what the back end
// renders into; the widget itself only paints a still picture when no video
// runs, and turns mouse gestures into digital zoom and 3D positioning.
#pragma once

#include "DigitalZoom.h"
#include "PlayData.h"

#include <QPixmap>
#include <QWidget>

class SurfaceOverlay;

class PlayVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayVideoWidget(QWidget *parent = nullptr);
    ~PlayVideoWidget() override;

    // Handle in VideoSurfaceRegistry, never 0 while the widget lives.
    int handle() const { return m_handle; }

    void setZoomMode(bool on);
    bool isZoomMode() const { return m_zoom.isOn(); }
    const DigitalZoom &zoom() const { return m_zoom; }
    void setVideoOn(bool on) { m_videoOn = on; }
    bool isVideoOn() const { return m_videoOn; }
    void setChannel(int channel) { m_channel = channel; }
    int channel() const { return m_channel; }
    void setBackgroundImage(const QString &path);
    QPixmap backgroundImage() const { return m_background; }
    void setPtz3dMode(bool on);
    bool isPtz3dMode() const { return m_ptz3d; }
    SurfaceOverlay *overlay() const { return m_overlay; }

public slots:
    void onSlotPauseScreenShot(bool capture);

signals:
    void signalRectMsg(CUS_RECT rect);
    void Rect3dSit(int channel, QPoint offset, int zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void report(const QRect &r);

    int m_handle = 0;
    SurfaceOverlay *m_overlay = nullptr;
    DigitalZoom m_zoom;
    QPixmap m_background;
    bool m_videoOn = false;
    bool m_ptz3d = false;
    bool m_pressed = false;
    int m_channel = 1;
    QPoint m_press;
    QPoint m_current;
};
