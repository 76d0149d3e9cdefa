#pragma once

#include <set>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a table row by row in libxlsxwriter's constant-memory mode, so the
// program's memory does not grow with the number of rows; the rows wait in
// temporary files in the given folder until the workbook is closed. The
// library does not report a failed temporary write, so the writer checks
// those files itself and fails the row or the close. A table longer
// than a sheet holds goes on over further sheets, each with the same column
// widths and, when one was given, the same header row on top. Every cell is
// written as text, so a value starting with "=" is never taken for a formula,
// except a whole number in a column marked for numbers (never in the header).
class SheetWriter
{
public:
    // rowsPerSheet: the rows a sheet takes, header included (2 up to what a
    // sheet holds; others mean what a sheet holds). tempFolder: where the
    // temporary files go; empty: the system's.
    SheetWriter(const std::string &path, unsigned rowsPerSheet, const std::string &tempFolder);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    bool isOpen() const { return m_workbook != nullptr; }
    bool setColumnWidth(int column, double width, std::string &error);
    // Writes the header as the next row and again on top of every further sheet.
    bool setHeader(double height, const std::vector<std::string> &cells, std::string &error);
    // From the next row on, a whole number in this column is a number cell.
    void setNumberColumn(int column) { m_numberColumns.insert(column); }
    // Appends the next row; height 0 keeps the default height.
    bool addRow(double height, const std::vector<std::string> &cells, std::string &error);
    // Whether a write to a temporary file failed (rather than the input being wrong).
    bool tempWriteFailed() const { return m_tempWriteFailed; }
    // Cells whose text was longer than a cell holds and was cut.
    unsigned long cutCells() const { return m_cutCells; }
    // The most rows one sheet holds.
    static unsigned maxRowsPerSheet();
    // Writes the file; false with a reason when it could not be written.
    bool close(std::string &error);

private:
    bool startSheet(std::string &error);
    bool writeRow(double height, const std::vector<std::string> &cells, bool numbers, std::string &error);
    // False once a write to a sheet's temporary file failed.
    static bool tempWritten(lxw_worksheet *sheet);

    struct Width
    {
        int column;
        double width;
    };

    lxw_workbook *m_workbook = nullptr;
    std::string m_tempFolder; // lives as long as the workbook, which may keep its text
    lxw_worksheet *m_sheet = nullptr;
    std::vector<lxw_worksheet *> m_allSheets;
    lxw_format *m_textFormat = nullptr;
    unsigned m_nextRow = 0;
    unsigned m_rowsPerSheet = 0;
    unsigned m_sheets = 0;
    std::vector<Width> m_widths;
    bool m_hasHeader = false;
    double m_headerHeight = 0;
    std::vector<std::string> m_header;
    unsigned long m_cutCells = 0;
    bool m_tempWriteFailed = false;
    std::set<int> m_numberColumns;
};
