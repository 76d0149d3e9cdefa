#include "PageScrollArea.h"

#include "WidgetStyles.h"

PageScrollArea::PageScrollArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}") + WidgetStyles::thinHorizontalScrollBar()
                  + WidgetStyles::thinVerticalScrollBar());
    viewport()->setAutoFillBackground(false);
    // The content fills the page when there is room and keeps its own
    // minimum size when there is not.
    setWidgetResizable(true);
    setWidget(content);
    content->setAutoFillBackground(false);
}
