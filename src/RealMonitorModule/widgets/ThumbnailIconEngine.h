// An icon over one small picture that is replaced often (the custom split
// editor's template thumbnails, one new picture per Rows/Columns step). A
// plain QIcon caches every picture it paints, and its selected and disabled
// looks, in the program-wide QPixmapCache under that picture's identity, so
// each replaced thumbnail left an entry nobody asks for again. This one
// draws the picture and the style's looks of it afresh at every paint.
#pragma once

#include <QIconEngine>
#include <QPixmap>

class ThumbnailIconEngine : public QIconEngine
{
public:
    explicit ThumbnailIconEngine(const QPixmap &picture);

    static QIcon icon(const QPixmap &picture);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    QPixmap m_picture;
};
