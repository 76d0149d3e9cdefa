// vmsxlsx [--sheet-rows N] OUTPUT.xlsx
//
// Writes a table from the lines on standard input (UTF-8, fields separated by
// tabs, escapes as SheetLineDecoder reads them):
//   W <column from 0> <width>         a column's width
//   N <column from 0>                 whole numbers in this column are number cells
//   H <height or 0> <cell> <cell> ... the header row, once before the rows
//   R <height or 0> <cell> <cell> ... the next row, every other cell a text
//   END                               the table is complete
// A sheet takes N rows, header included (at least 2; by default as many as a
// sheet holds); the rows past them go on over further sheets, each with the
// column widths and the header on top.
// Exit status 0 when the workbook was written, with the line
// "vmsxlsx: cut N cells" on standard error when N texts were longer than a
// cell holds and were cut; otherwise 1 with one line saying why on standard
// error ("vmsxlsx: cannot write OUTPUT..." when a file beside OUTPUT, the
// workbook or a temporary one, could not be written), and no file is left at
// OUTPUT. The work is done in a folder OUTPUT.XXXXXX; one that a killed run
// left behind is removed by the next run for the same OUTPUT. Characters the sheet's XML cannot
// carry are left out of every text.
#include "SheetLineDecoder.h"
#include "SheetWriter.h"
#include "WorkFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool toInt(const std::string &text, long &value)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool toDouble(const std::string &text, double &value)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && value >= 0 && value < 1000;
}

int fail(const std::string &message)
{
    std::cerr << "vmsxlsx: " << message << std::endl;
    return 1;
}

// Reads the table into the writer; false with a reason on a bad line.
bool readTable(std::istream &in, SheetWriter &writer, std::string &error)
{
    std::string line;
    std::vector<std::string> fields;
    unsigned long lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (line == "END") {
            if (std::getline(in, line)) {
                error = where + "text after END";
                return false;
            }
            return true;
        }
        if (!SheetLineDecoder::split(line, fields, error)) {
            error = where + error;
            return false;
        }
        if (fields[0] == "W") {
            long column = 0;
            double width = 0;
            if (fields.size() != 3 || !toInt(fields[1], column) || column < 0 || column > 16383
                || !toDouble(fields[2], width)) {
                error = where + "a column width needs a column and a width";
                return false;
            }
            if (!writer.setColumnWidth(static_cast<int>(column), width, error)) {
                error = where + error;
                return false;
            }
        } else if (fields[0] == "N") {
            long column = 0;
            if (fields.size() != 2 || !toInt(fields[1], column) || column < 0 || column > 16383) {
                error = where + "a number column needs its column";
                return false;
            }
            writer.setNumberColumn(static_cast<int>(column));
        } else if (fields[0] == "R" || fields[0] == "H") {
            double height = 0;
            if (fields.size() < 2 || !toDouble(fields[1], height)) {
                error = where + "a row needs a height";
                return false;
            }
            const bool header = fields[0] == "H";
            fields.erase(fields.begin(), fields.begin() + 2);
            if (!(header ? writer.setHeader(height, fields, error) : writer.addRow(height, fields, error))) {
                error = where + error;
                return false;
            }
        } else {
            error = where + "unknown record \"" + fields[0].substr(0, 16) + "\"";
            return false;
        }
    }
    error = "the input ended without END";
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const char *const usage = "usage: vmsxlsx [--sheet-rows N] OUTPUT.xlsx";
    long rowsPerSheet = 0;
    int next = 1;
    if (argc == 4 && std::string(argv[1]) == "--sheet-rows") {
        if (!toInt(argv[2], rowsPerSheet) || rowsPerSheet < 2 || rowsPerSheet > long(SheetWriter::maxRowsPerSheet()))
            return fail(usage);
        next = 3;
    }
    if (argc != next + 1 || argv[next][0] == '\0')
        return fail(usage);
    const std::string target = argv[next];
    // Written in a folder of its own beside the target, together with the
    // writer's temporary files, and moved over the target only when complete,
    // so a failed export never leaves a half file under the chosen name. The
    // folder is made afresh, readable by this user only, so no one can plant
    // a link where the workbook is written; the rename then replaces whatever
    // the target's name is, a link included, and never writes through it.
    // Folders that killed exporters left for this target go first.
    WorkFolder::clearLeftOvers(target);
    std::string error;
    bool ok = false;
    unsigned long cutCells = 0;
    {
        WorkFolder folder(target);
        if (!folder.isOpen())
            return fail("cannot write " + target);
        const std::string partial = folder.workbookPath();
        std::ios::sync_with_stdio(false);
        {
            SheetWriter writer(partial, static_cast<unsigned>(rowsPerSheet), folder.path());
            if (!writer.isOpen())
                return fail("cannot create " + target);
            ok = readTable(std::cin, writer, error);
            std::string closeError;
            const bool closed = writer.close(closeError);
            if (ok && !closed) {
                ok = false;
                error = "cannot write " + target + ": " + closeError;
            } else if (!ok && writer.tempWriteFailed()) {
                error = "cannot write " + target + ": " + error;
            }
            cutCells = writer.cutCells();
        }
        if (ok && std::rename(partial.c_str(), target.c_str()) != 0) {
            ok = false;
            error = "cannot write " + target;
        }
    }
    if (!ok)
        return fail(error);
    if (cutCells > 0)
        std::cerr << "vmsxlsx: cut " << cutCells << " cells" << std::endl;
    return 0;
}
