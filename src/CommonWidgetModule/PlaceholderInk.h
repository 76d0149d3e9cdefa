#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Keeps the hint of an empty line edit or text edit dimmer than typed text.
// A style sheet that gives an edit its text colour makes Qt 5.15 paint the
// hint (QPalette::PlaceholderText) in that same colour at full strength, so a
// hint reads as a typed value. After every palette change of such an edit the
// hint becomes the text colour at half its opacity, as Qt paints it without a
// style sheet; no fainter than 2:1 against the edit's base where the text
// itself reads better than that. A hint colour a widget's palette sets on
// purpose (one that differs from its text colour) is left alone.
class PlaceholderInk : public QObject
{
    Q_OBJECT
public:
    // Watches every edit of the application; installing again does nothing.
    static void install();

    // The hint colour for a text colour over an edit's base.
    static QColor hintColour(const QColor &text, const QColor &base);

    // Gives the widget's palette the dimmed hint where its hint has the text
    // colour (or the hint this class set before); true when it changed.
    static bool dim(QWidget *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
