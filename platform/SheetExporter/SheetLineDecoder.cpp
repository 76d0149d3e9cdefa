/*
 * Walks the line once, building one field at a time and undoing escapes on the way; on failure,
 * fields keeps those completed before the bad escape.
 */
#include "SheetLineDecoder.h"

bool SheetLineDecoder::split(const std::string &line, std::vector<std::string> &fields, std::string &error)
{
    fields.clear();
    std::string field;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
            continue;
        }
        if (c != '\\') {
            field += c;
            continue;
        }
        if (i + 1 >= line.size()) {
            error = "dangling escape at the end of the line";
            return false;
        }
        switch (line[++i]) {
        case '\\': field += '\\'; break;
        case 't': field += '\t'; break;
        case 'n': field += '\n'; break;
        case 'r': field += '\r'; break;
        default:
            error = std::string("unknown escape \\") + line[i];
            return false;
        }
    }
    // No tab follows the last field: a lone tab gives two empty fields, an empty line gives one.
    fields.push_back(field);
    return true;
}
