#ifndef TOPSTEPLAYOUT_H
#define TOPSTEPLAYOUT_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

// Where the steps of the wizard's step header lie, and which one a click
// chose. Before the header's first resize a step is at most 35 pixels wide;
// afterwards the steps share the width between the 55-pixel margins.
class TopStepLayout
{
public:
    enum { SideMargin = 55, TopMargin = 10, BottomMargin = 10, FirstCellMax = 35 };

    // An empty list changes nothing; the current step becomes the first.
    void setSteps(const QStringList &names, const QSize &size);
    void resize(const QSize &size);

    QStringList steps() const { return m_names; }
    QList<QRect> rects() const { return m_rects; }
    int current() const { return m_current; }
    QRect currentRect() const { return m_rects.value(m_current); }

    void press(const QPoint &at) { m_pressed = at; m_hasPress = true; }
    // The step a release chose (it becomes current), or -1: the release was
    // elsewhere than the press, or on no step.
    int release(const QPoint &at);

private:
    void build(const QSize &size, bool capped);

    QStringList m_names;
    QList<QRect> m_rects;
    int m_current = 0;
    QPoint m_pressed;
    bool m_hasPress = false;
};

#endif
