#ifndef EVENTCARDGRID_H
#define EVENTCARDGRID_H

#include <QRect>
#include <QVector>

// Where the cards of an event list go: four columns on a panel wider than
// 1024 pixels, else three; newest at the top left, row by row.
class EventCardGrid
{
public:
    struct Layout
    {
        int columns = 0;
        int cardWidth = 0;
        double cardHeight = 0;
        QVector<QRect> cells;
        int minimumHeight = 0;
    };
    static constexpr int MaxCards = 24;

    static Layout compute(int panelWidth, int cardCount);
};

#endif
