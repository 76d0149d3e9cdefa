#include "SheetWriter.h"

#include <xlsxwriter.h>

#include <cstdio>

namespace {

// The longest text one cell may hold, in UTF-16 units as spreadsheet
// programs count them; a longer text makes the library refuse the cell.
constexpr std::size_t kMaxCellUnits = 32767;

// Whether the sheet's XML may carry this character: tab and line breaks, and
// none of the other controls, surrogates, U+FFFE or U+FFFF. Any of them would
// make the whole workbook unreadable.
bool allowedInXml(unsigned long c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return (c < 0xD800 || (c > 0xDFFF && c < 0xFFFE)) || (c > 0xFFFF && c <= 0x10FFFF);
}

// Reads one UTF-8 character at text[i]; its length in bytes, or 0 for a
// malformed or overlong sequence.
std::size_t decodeUtf8(const std::string &text, std::size_t i, unsigned long &c)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned long least = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return c < least ? 0 : length;
}

// The text as a cell can hold it: characters the XML cannot carry and
// malformed bytes dropped, cut whole characters short of the cell's limit.
std::string cellText(const std::string &text, bool &cut)
{
    std::string out;
    out.reserve(text.size());
    std::size_t units = 0;
    cut = false;
    for (std::size_t i = 0; i < text.size();) {
        unsigned long c = 0;
        const std::size_t length = decodeUtf8(text, i, c);
        if (length == 0) {
            ++i;
            continue;
        }
        if (allowedInXml(c)) {
            units += c > 0xFFFF ? 2 : 1;
            if (units > kMaxCellUnits) {
                cut = true;
                break;
            }
            out.append(text, i, length);
        }
        i += length;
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

SheetWriter::SheetWriter(const std::string &path, unsigned rowsPerSheet, const std::string &tempFolder)
    : m_tempFolder(tempFolder),
      m_rowsPerSheet(rowsPerSheet >= 2 && rowsPerSheet < LXW_ROW_MAX ? rowsPerSheet : LXW_ROW_MAX)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tempFolder.empty() ? nullptr : &m_tempFolder[0];
    m_workbook = workbook_new_opt(path.c_str(), &options);
    if (!m_workbook)
        return;
    m_textFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_textFormat, "@");
    std::string ignored;
    if (!startSheet(ignored)) {
        workbook_close(m_workbook);
        m_workbook = nullptr;
    }
}

SheetWriter::~SheetWriter()
{
    std::string ignored;
    close(ignored);
}

unsigned SheetWriter::maxRowsPerSheet()
{
    return LXW_ROW_MAX;
}

bool SheetWriter::startSheet(std::string &error)
{
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) {
        error = "cannot add sheet " + std::to_string(m_sheets + 1);
        return false;
    }
    ++m_sheets;
    m_allSheets.push_back(m_sheet);
    m_nextRow = 0;
    for (const Width &w : m_widths) {
        const lxw_error rc = worksheet_set_column(m_sheet, w.column, w.column, w.width, nullptr);
        if (rc != LXW_NO_ERROR) {
            error = std::string("column width: ") + lxw_strerror(rc);
            return false;
        }
    }
    return !m_hasHeader || writeRow(m_headerHeight, m_header, false, error);
}

bool SheetWriter::setColumnWidth(int column, double width, std::string &error)
{
    const lxw_error rc = worksheet_set_column(m_sheet, column, column, width, nullptr);
    if (rc != LXW_NO_ERROR) {
        error = std::string("column width: ") + lxw_strerror(rc);
        return false;
    }
    m_widths.push_back({column, width});
    return true;
}

bool SheetWriter::setHeader(double height, const std::vector<std::string> &cells, std::string &error)
{
    if (m_hasHeader || m_nextRow > 0 || m_sheets > 1) {
        error = "a header comes once, before the rows";
        return false;
    }
    m_hasHeader = true;
    m_headerHeight = height;
    m_header = cells;
    return writeRow(height, cells, false, error);
}

bool SheetWriter::addRow(double height, const std::vector<std::string> &cells, std::string &error)
{
    // A full sheet is followed by the next, which a header alone never fills.
    if (m_nextRow >= m_rowsPerSheet && !startSheet(error))
        return false;
    return writeRow(height, cells, true, error);
}

bool SheetWriter::writeRow(double height, const std::vector<std::string> &cells, bool numbers, std::string &error)
{
    if (m_nextRow >= m_rowsPerSheet) {
        error = "the sheet is full";
        return false;
    }
    const lxw_row_t row = m_nextRow++;
    const std::string where = m_sheets > 1 ? "sheet " + std::to_string(m_sheets) + " " : std::string();
    if (height > 0) {
        const lxw_error rc = worksheet_set_row(m_sheet, row, height, nullptr);
        if (rc != LXW_NO_ERROR) {
            error = where + "row " + std::to_string(row + 1) + ": " + lxw_strerror(rc);
            return false;
        }
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].empty())
            continue;
        const lxw_col_t column = static_cast<lxw_col_t>(c);
        lxw_error rc;
        if (numbers && m_numberColumns.count(int(c)) && isWholeNumber(cells[c])) {
            rc = worksheet_write_number(m_sheet, row, column, std::stod(cells[c]), nullptr);
        } else {
            bool cut = false;
            const std::string text = cellText(cells[c], cut);
            if (cut)
                ++m_cutCells;
            rc = worksheet_write_string(m_sheet, row, column, text.c_str(), m_textFormat);
        }
        if (rc != LXW_NO_ERROR) {
            error = where + "row " + std::to_string(row + 1) + " column " + std::to_string(c + 1) + ": "
                + lxw_strerror(rc);
            return false;
        }
    }
    // The library writes the row before this one now, and says nothing when
    // that write fails.
    if (!tempWritten(m_sheet)) {
        m_tempWriteFailed = true;
        error = where + "row " + std::to_string(row + 1) + ": a temporary file cannot be written";
        return false;
    }
    return true;
}

bool SheetWriter::tempWritten(lxw_worksheet *sheet)
{
    return !sheet->optimize_tmpfile || !std::ferror(sheet->optimize_tmpfile);
}

bool SheetWriter::close(std::string &error)
{
    if (!m_workbook)
        return true;
    // Each sheet's last row still waits in memory: written and flushed here,
    // every row's write is checked before the library assembles the sheets.
    bool tempOk = true;
    for (lxw_worksheet *sheet : m_allSheets) {
        lxw_worksheet_write_single_row(sheet);
        if (sheet->optimize_tmpfile && std::fflush(sheet->optimize_tmpfile) != 0)
            tempOk = false;
        tempOk = tempOk && tempWritten(sheet);
    }
    const lxw_error rc = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_allSheets.clear();
    if (!tempOk) {
        m_tempWriteFailed = true;
        error = "a temporary file cannot be written";
        return false;
    }
    if (rc != LXW_NO_ERROR) {
        error = lxw_strerror(rc);
        return false;
    }
    return true;
}
