#pragma once

#include <QScrollArea>

// Holds content of a fixed designed width (or height) on a page that may be
// shown narrower, as in a 1024 x 768 window: the content keeps its size and
// the page scrolls to it instead of cutting it off. Scroll bars show only
// while the page is smaller than the content; the area draws no frame and no
// ground of its own, so the page's ground shows around the content.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit PageScrollArea(QWidget *content, QWidget *parent = nullptr);
};
