#pragma once

#include <set>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes one worksheet row by row in libxlsxwriter's constant-memory mode, so
// the program's memory does not grow with the number of rows. Every cell is
// written as text, so a value starting with "=" is never taken for a formula,
// except a whole number in a column marked for numbers.
class SheetWriter
{
public:
    explicit SheetWriter(const std::string &path);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    bool isOpen() const { return m_workbook != nullptr; }
    bool setColumnWidth(int column, double width, std::string &error);
    // From the next row on, a whole number in this column is a number cell.
    void setNumberColumn(int column) { m_numberColumns.insert(column); }
    // Appends the next row; height 0 keeps the default height.
    bool addRow(double height, const std::vector<std::string> &cells, std::string &error);
    // Cells whose text was longer than a cell holds and was cut.
    unsigned long cutCells() const { return m_cutCells; }
    // Writes the file; false with a reason when it could not be written.
    bool close(std::string &error);

private:
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_textFormat = nullptr;
    unsigned m_nextRow = 0;
    unsigned long m_cutCells = 0;
    std::set<int> m_numberColumns;
};
