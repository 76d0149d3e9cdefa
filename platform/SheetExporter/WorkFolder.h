#pragma once

#include <string>

// The exporter's own folder beside its target ("TARGET.XXXXXX", this user
// only): the workbook and the writer's temporary files are written there, so
// a full or refused target folder is the only place a write can fail, and
// the workbook is moved over the target only when complete. The folder stays
// locked while its exporter runs, so a later export can tell a folder left
// by a killed exporter from one still in use.
class WorkFolder
{
public:
    explicit WorkFolder(const std::string &target);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    bool isOpen() const { return m_lock >= 0; }
    const std::string &path() const { return m_path; }

    // Removes the folders of target that no running exporter holds, with the
    // files in them; folders of other users, links and anything else stay.
    static void clearLeftOvers(const std::string &target);

private:
    std::string m_path;
    int m_lock = -1;
};
