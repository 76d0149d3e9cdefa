#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;

// A view named between widgets: its id in six decimal digits followed by the
// kind digit 3 ("PlanView-text" drag, double-click of the view tree).
class PlanViewCode
{
public:
    static const char *mimeType() { return "PlanView-text"; }

    // Empty for an id that does not fit six digits (negative or too large).
    static QString format(int viewId);
    // Accepts exactly six digits and the kind digit 3.
    static bool parse(const QString &code, int *viewId);
    // Drag data: "PlanView-text" with the code, text "planview-<id>";
    // null when the id cannot be written.
    static QMimeData *makeMimeData(int viewId);
    static bool fromMimeData(const QMimeData *data, int *viewId);
};
