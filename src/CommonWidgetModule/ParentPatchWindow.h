#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

// A part of its parent that changes often (a clock), shown on X in a small
// window of its own: the parent's painting (given as a function, the one its
// paint event runs) draws it into an image the patch sends to the server as
// a plain image. Painting the same part of the
// window's shared-memory image again each time would first wait for the
// server to be done with the last one, a round trip that wakes the client
// twice more. The parent calls refresh() whenever its painting of the part
// changes; its ancestors become native windows with the patch. Elsewhere
// (off screen, other platforms), or when the window's pixels do not fit a
// plain image, the patch stays hidden and refresh() repaints that part of
// the parent.
class ParentPatchWindow : public QWidget
{
    Q_OBJECT
public:
    // Paints all of the parent on the painter, as its paint event does.
    using Paint = std::function<void(QPainter &)>;

    // The part of the parent is the patch's geometry, set by the parent.
    ParentPatchWindow(QWidget *parent, Paint paint);

    // Shows the parent's painting of the part again.
    void refresh();
    // Whether the part goes to the server on its own.
    bool isDirect() const { return m_direct; }

    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fallBack();

    Paint m_paint;
    bool m_direct = false;
    WId m_window = 0;  // the native window m_format was asked for
    QImage::Format m_format = QImage::Format_Invalid;
    QImage m_image;
};
