// The colour a grade cell's text is painted in, read off what its window
// draws: of the pixels in the text's place that change when the cell is
// hidden, the one farthest from what lies behind it, with that pixel behind.
#pragma once

#include "EventGradeWidget.h"

#include <QImage>
#include <QSizePolicy>

struct GradeTextInk
{
    QRgb ink = 0;
    QRgb behind = 0;

    static GradeTextInk of(EventGradeWidget *cell)
    {
        QWidget *window = cell->window();
        const QRect text = cell->textRect().translated(cell->mapTo(window, QPoint(0, 0)));
        const QImage with = window->grab(text).toImage().convertToFormat(QImage::Format_RGB32);
        QSizePolicy keep = cell->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        const QSizePolicy policy = cell->sizePolicy();
        cell->setSizePolicy(keep);
        cell->hide();
        const QImage without = window->grab(text).toImage().convertToFormat(QImage::Format_RGB32);
        cell->show();
        cell->setSizePolicy(policy);
        GradeTextInk found;
        int farthest = -1;
        for (int y = 0; y < qMin(with.height(), without.height()); ++y) {
            for (int x = 0; x < qMin(with.width(), without.width()); ++x) {
                const QRgb p = with.pixel(x, y);
                const QRgb q = without.pixel(x, y);
                const int d = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                if (d > farthest) {
                    farthest = d;
                    found = {p, q};
                }
            }
        }
        return found;
    }
};
