/*
 * Asks for a file name and writes a table to a workbook. The caller describes the sheet and passes
 * a producer, which is called once with a sink and pushes its rows through it, so the table need
 * not be held here as a whole. The outcome is shown in a message box and also returned. The ask
 * hook and the row limit are process-wide settings.
 */
#include "EventSheetExport.h"

#include "SheetExporter.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QProgressDialog>

#include <memory>

namespace {

// The static inside the function is built at first use, so the hook can be set at any moment, even
// during static initialisation.
EventSheetExport::AskName &askHook()
{
    static EventSheetExport::AskName hook;
    return hook;
}

int &sheetRows()
{
    static int rows = 0;
    return rows;
}

constexpr int kProgressStep = 500;

} // namespace

void EventSheetExport::setAskHook(AskName hook)
{
    askHook() = std::move(hook);
}

QString EventSheetExport::askFileName(QWidget *parent)
{
    const QString caption = QCoreApplication::translate("EventSheetExport", "Save File");
    const QString proposed = QStringLiteral("./%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString filter = QCoreApplication::translate("EventSheetExport", "Save Excel Files (*.xlsx)");
    const QString chosen = askHook() ? askHook()(parent, caption, proposed, filter)
                                     : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (chosen.isEmpty())
        return QString();
    return SheetExporter::withXlsxSuffix(chosen);
}

void EventSheetExport::askThen(QWidget *parent, const std::function<void(const QString &)> &write)
{
    const QString file = askFileName(parent);
    if (!file.isEmpty())
        write(file);
}

void EventSheetExport::setSheetRows(int rows)
{
    sheetRows() = rows;
}

QString EventSheetExport::defaultFileName(const char *pattern)
{
    return QString::fromLatin1(pattern).arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
}

bool EventSheetExport::write(QWidget *parent, const QString &fileName, const Sheet &sheet, const Producer &rows)
{
    SheetExporter out;
    out.setSheetRows(sheetRows());
    bool written = out.start(fileName);
    if (written) {
        for (const auto &w : sheet.columnWidths)
            out.setColumnWidth(w.first, w.second);
        out.setHeader(sheet.header, 20);
        out.setNumberColumn(sheet.numberColumn);
        std::unique_ptr<QProgressDialog> progress;
        if (sheet.expectedRows > kProgressRows) {
            // The empty button text gives a dialog without a cancel button, so the user cannot
            // break off the export.
            progress.reset(new QProgressDialog(QCoreApplication::translate("EventSheetExport", "Exporting..."), QString(), 0, sheet.expectedRows, parent));
            progress->setWindowModality(Qt::WindowModal);
            // Shows the dialog at once instead of after Qt's default delay.
            progress->setMinimumDuration(0);
        }
        int n = 0;
        // Rows are counted only while a dialog exists, and it moves every 500 rows: 2300 expected
        // rows update it at 500, 1000, 1500 and 2000. qMin keeps the value in range when the
        // producer adds more rows than expected.
        rows([&](const QStringList &cells) {
            out.addRow(cells, sheet.rowHeight);
            if (progress && ++n % kProgressStep == 0)
                progress->setValue(qMin(n, sheet.expectedRows));
        });
        written = out.finish();
    }
    if (written) {
        const QString note = out.noteString();
        const QString done = QCoreApplication::translate("EventSheetExport", "Succeed to export!");
        ZMessageBox::showMessage(note.isEmpty() ? done : done + QLatin1Char('\n') + note, ZMessageBox::Ok);
    } else {
        ZMessageBox::showMessage(QCoreApplication::translate("EventSheetExport", "Export failed: %1").arg(out.errorString()), ZMessageBox::Ok);
    }
    return written;
}
