#include "SheetWriter.h"

#include <xlsxwriter.h>

namespace {

// Control characters other than tab and line breaks cannot stand in the
// sheet's XML; a text carrying them would make the whole workbook unreadable.
std::string withoutControlCharacters(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            out += c;
    }
    return out;
}

// An optional minus and at most 15 digits, exact as the sheet's double; a
// leading zero ("007") stays text, so no written digit is lost.
bool isWholeNumber(const std::string &text)
{
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - from;
    if (digits < 1 || digits > 15 || (digits > 1 && text[from] == '0'))
        return false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

} // namespace

SheetWriter::SheetWriter(const std::string &path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(path.c_str(), &options);
    if (!m_workbook)
        return;
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_textFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_textFormat, "@");
}

SheetWriter::~SheetWriter()
{
    std::string ignored;
    close(ignored);
}

bool SheetWriter::setColumnWidth(int column, double width, std::string &error)
{
    const lxw_error rc = worksheet_set_column(m_sheet, column, column, width, nullptr);
    if (rc != LXW_NO_ERROR) {
        error = std::string("column width: ") + lxw_strerror(rc);
        return false;
    }
    return true;
}

bool SheetWriter::addRow(double height, const std::vector<std::string> &cells, std::string &error)
{
    if (m_nextRow >= LXW_ROW_MAX) {
        error = "too many rows for one sheet";
        return false;
    }
    const lxw_row_t row = m_nextRow++;
    if (height > 0) {
        const lxw_error rc = worksheet_set_row(m_sheet, row, height, nullptr);
        if (rc != LXW_NO_ERROR) {
            error = "row " + std::to_string(row + 1) + ": " + lxw_strerror(rc);
            return false;
        }
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].empty())
            continue;
        const lxw_col_t column = static_cast<lxw_col_t>(c);
        lxw_error rc;
        if (m_numberColumns.count(int(c)) && isWholeNumber(cells[c])) {
            rc = worksheet_write_number(m_sheet, row, column, std::stod(cells[c]), nullptr);
        } else {
            const std::string text = withoutControlCharacters(cells[c]);
            rc = worksheet_write_string(m_sheet, row, column, text.c_str(), m_textFormat);
        }
        if (rc != LXW_NO_ERROR) {
            error = "row " + std::to_string(row + 1) + " column " + std::to_string(c + 1) + ": "
                + lxw_strerror(rc);
            return false;
        }
    }
    return true;
}

bool SheetWriter::close(std::string &error)
{
    if (!m_workbook)
        return true;
    const lxw_error rc = workbook_close(m_workbook);
    m_workbook = nullptr;
    if (rc != LXW_NO_ERROR) {
        error = lxw_strerror(rc);
        return false;
    }
    return true;
}
