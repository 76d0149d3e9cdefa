/*
 * Declares the overview widget, which shares one frame rectangle between the view that reports its
 * position and the mouse that drags it.
 */
#ifndef OVERVIEW_H
#define OVERVIEW_H

#include <QPixmap>
#include <QRectF>
#include <QWidget>

class MapPicture;
class PushButton;

// The map's thumbnail with a frame marking the part the view shows;
// dragging the frame asks the view to scroll there.
class OverView : public QWidget
{
    Q_OBJECT
public:
    explicit OverView(QWidget *parent = nullptr);

    void setMapPicture(const MapPicture &picture);
    void setViewRect(double x, double y, double w, double h);
    void setViewRectRatio(double fx, double fy, double fw, double fh);
    QRectF frame() const { return m_frame; }
    QRect thumbnailRect() const { return m_thumbRect; }
    bool isExpanded() const { return m_expanded != 0; }

public slots:
    void switchExpand();

signals:
    // Sent when a drag ends, not while the frame moves.
    void signalPoint(double fx, double fy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepOrTake(double x, double y);
    void showButtonPicture(const QString &name);

    // In widget coordinates, like m_thumbRect; mouse positions are compared with it directly.
    QRectF m_frame;
    QRect m_thumbRect;
    // Already scaled to m_thumbRect's size, so painting doesn't scale it again.
    QPixmap m_thumb;
    QPixmap m_expandPicture;
    QPixmap m_maskPicture;
    QPoint m_press;
    bool m_dragging = false;
    // 1 when the thumbnail shows, 0 when only the button does.
    int m_expanded = 1;
    PushButton *m_button = nullptr;
};

#endif
