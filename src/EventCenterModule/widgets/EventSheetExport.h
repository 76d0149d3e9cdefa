#ifndef EVENTSHEETEXPORT_H
#define EVENTSHEETEXPORT_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The spreadsheet export of the event-processing lists: the save dialog,
// the workbook written through the exporter program with progress for long
// tables, and the outcome told to the user.
class EventSheetExport
{
public:
    // The save-file dialog: (parent, caption, proposed name, filter).
    using AskName = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    // Tests and unattended runs answer instead of the dialog while set.
    static void setAskHook(AskName hook);
    // The chosen name with ".xlsx" when it lacks it; empty when cancelled.
    static QString askFileName(QWidget *parent);
    // Asks for the name and hands it to write; nothing when cancelled.
    static void askThen(QWidget *parent, const std::function<void(const QString &fileName)> &write);
    // The rows a sheet takes, header included (tests keep sheets small); 0:
    // as many as a sheet holds.
    static void setSheetRows(int rows);
    // The name pattern with %1 the present time "yyyyMMddhhmmss", in the
    // working folder, for a writer given no name.
    static QString defaultFileName(const char *pattern);

    struct Sheet
    {
        QList<QPair<int, double>> columnWidths; // (column from 0, width)
        QStringList header;
        int numberColumn = 0;   // from 0: its whole numbers (the order) are number cells
        double rowHeight = 0;
        int expectedRows = 0; // for the progress shown above kProgressRows
    };
    using RowSink = std::function<void(const QStringList &cells)>;
    using Producer = std::function<void(const RowSink &add)>;
    // Tables longer than this show a progress dialog while they are written.
    static constexpr int kProgressRows = 2000;

    // Writes the header (on top of every sheet) and every row the producer
    // adds, over as many sheets as they take; tells the user
    // "Succeed to export!" only when the workbook was written, and why not
    // otherwise. Returns whether it was written.
    static bool write(QWidget *parent, const QString &fileName, const Sheet &sheet, const Producer &rows);
};

#endif
