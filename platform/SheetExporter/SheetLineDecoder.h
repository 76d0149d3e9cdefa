#pragma once

#include <string>
#include <vector>

// One line of the exporter's input split into its fields. Fields are
// separated by tabs; a backslash escapes "\\", "\t", "\n" and "\r" inside a
// field, so any text travels on one line.
class SheetLineDecoder
{
public:
    // False with a reason for a line that is not well formed.
    static bool split(const std::string &line, std::vector<std::string> &fields, std::string &error);
};
