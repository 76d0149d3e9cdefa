#pragma once

#include <set>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a table row by row in libxlsxwriter's constant-memory mode, so the
// program's memory does not grow with the number of rows. A table longer
// than a sheet holds goes on over further sheets, each with the same column
// widths and, when one was given, the same header row on top. Every cell is
// written as text, so a value starting with "=" is never taken for a formula,
// except a whole number in a column marked for numbers (never in the header).
class SheetWriter
{
public:
    // rowsPerSheet: the rows a sheet takes, header included (2 up to what a
    // sheet holds; others mean what a sheet holds).
    explicit SheetWriter(const std::string &path, unsigned rowsPerSheet = 0);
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
    // Cells whose text was longer than a cell holds and was cut.
    unsigned long cutCells() const { return m_cutCells; }
    // The most rows one sheet holds.
    static unsigned maxRowsPerSheet();
    // Writes the file; false with a reason when it could not be written.
    bool close(std::string &error);

private:
    bool startSheet(std::string &error);
    bool writeRow(double height, const std::vector<std::string> &cells, bool numbers, std::string &error);

    struct Width
    {
        int column;
        double width;
    };

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_textFormat = nullptr;
    unsigned m_nextRow = 0;
    unsigned m_rowsPerSheet = 0;
    unsigned m_sheets = 0;
    std::vector<Width> m_widths;
    bool m_hasHeader = false;
    double m_headerHeight = 0;
    std::vector<std::string> m_header;
    unsigned long m_cutCells = 0;
    std::set<int> m_numberColumns;
};
