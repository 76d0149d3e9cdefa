#pragma once

#include <string>

// The exporter's own folder beside its target ("TARGET.XXXXXX", this user
// only): the workbook and the writer's temporary files are written there, so
// a full or refused target folder is the only place a write can fail, and
// the workbook is moved over the target only when complete. The folder holds
// a mark file from its making on, naming that folder and its device and
// inode numbers, so a later export can tell it from a user's folder of the
// same form of name (also one holding a file of the mark's name, or a copy
// of a work folder), and stays locked while its exporter runs, so a later
// export can tell a folder left by a killed exporter from one still in use.
class WorkFolder
{
public:
    explicit WorkFolder(const std::string &target);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    bool isOpen() const { return m_lock >= 0; }
    const std::string &path() const { return m_path; }
    // Where the workbook is written before it is moved over the target.
    std::string workbookPath() const { return m_path + "/" + workbookName(); }

    // Clears the folders of target that an exporter marked as its own and
    // that no running exporter holds (this user's, owner-only, holding the
    // mark made for that very folder): the files an exporter writes there
    // (the mark, the half-written workbook, the writer's temporary files) are
    // removed, and the folder with them once nothing else is left in it.
    // Anything else stays, and so does every other folder of that name.
    static void clearLeftOvers(const std::string &target);

private:
    static const char *workbookName() { return "sheet.xlsx"; }
    static const char *markName() { return ".vmsxlsx-work"; }

    std::string m_path;
    int m_lock = -1;
};
