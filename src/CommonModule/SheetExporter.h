#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Writes a table through the exporter program that the build puts beside
// the client (vmsxlsx). The spreadsheet library cannot live in the client's
// process, so the table goes to the program's standard input line by line and
// is never held whole in memory on either side. A table longer than a sheet
// holds goes on over further sheets, each with the header on top.
//
//   SheetExporter sheet;
//   if (sheet.start(fileName)) {
//       sheet.setColumnWidth(1, 20);
//       sheet.setHeader({tr("No"), tr("Time")}, 20);
//       ...
//   }
//   if (!sheet.finish()) show(sheet.errorString());
class SheetExporter
{
public:
    SheetExporter();
    ~SheetExporter();
    SheetExporter(const SheetExporter &) = delete;
    SheetExporter &operator=(const SheetExporter &) = delete;

    // The exporter program in the client's own folder.
    static QString defaultProgram();
    // Another program in its place (tests run one that fails).
    void setProgram(const QString &program);
    // The rows a sheet takes, header included, from the next start on (tests
    // keep sheets small); 0 or below 2: as many as a sheet holds.
    void setSheetRows(int rows);

    // Starts writing fileName; false (see errorString) when the program cannot run.
    bool start(const QString &fileName);
    // Column counted from 0, width in the sheet's character units.
    void setColumnWidth(int column, double width);
    // From the next row on, a whole number in this column (counted from 0) is
    // written as a number cell; anything else in it stays text.
    void setNumberColumn(int column);
    // The header row: written next, before any row, and again on top of every
    // further sheet; its cells are always text.
    void setHeader(const QStringList &cells, double height = 0);
    // Appends the next row; every cell is written as text but for the whole
    // numbers of a number column. Height 0 keeps the default.
    void addRow(const QStringList &cells, double height = 0);
    // Completes the workbook; true only when the program reports it written.
    bool finish();
    QString errorString() const { return m_error; }
    // Rows sent, the header once among them.
    int rowCount() const { return m_rows; }
    // Texts longer than a cell holds, cut by the program in a written workbook.
    int cutCellCount() const { return m_cutCells; }
    // A line for the operator when texts were cut; empty otherwise.
    QString noteString() const;

    // The chosen name with ".xlsx" appended unless it already ends so.
    static QString withXlsxSuffix(const QString &fileName);
    // One line of the program's input: fields joined by tabs, with "\\", tab,
    // line feed and carriage return escaped.
    static QByteArray encodeLine(const QStringList &fields);

private:
    void send(const QByteArray &line);
    void fail(const QString &error);
    void readCutCells(const QByteArray &lastLine);
    // What the operator is told for the program's failure line.
    static QString operatorReason(const QString &said);

    QProcess m_process;
    QString m_program;
    QString m_error;
    bool m_running = false;
    bool m_inputClosed = false;
    int m_rows = 0;
    int m_sheetRows = 0;
    int m_cutCells = 0;
};
