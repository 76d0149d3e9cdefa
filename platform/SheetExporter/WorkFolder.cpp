#include "WorkFolder.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kSuffixLength = 6; // mkdtemp's "XXXXXX"

void splitPath(const std::string &target, std::string &folder, std::string &name)
{
    const std::size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    name = slash == std::string::npos ? target : target.substr(slash + 1);
}

bool isWorkFolderName(const std::string &entry, const std::string &name)
{
    if (entry.size() != name.size() + 1 + kSuffixLength || entry.compare(0, name.size(), name) != 0
        || entry[name.size()] != '.')
        return false;
    for (std::size_t i = name.size() + 1; i < entry.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    }
    return true;
}

// The names in the open folder, "." and ".." left out; false when it cannot be read.
bool entriesOf(int folder, std::vector<std::string> &names)
{
    const int listFd = ::dup(folder);
    DIR *list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!list) {
        if (listFd >= 0)
            ::close(listFd);
        return false;
    }
    while (const dirent *e = ::readdir(list)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(list);
    return true;
}

// Unlinks the files directly in the open folder; folders inside stay, and
// so does the folder then.
void removeFiles(int folder)
{
    std::vector<std::string> names;
    entriesOf(folder, names);
    for (const std::string &name : names) {
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

} // namespace

WorkFolder::WorkFolder(const std::string &target)
    : m_path(target + ".XXXXXX")
{
    if (!::mkdtemp(&m_path[0])) {
        m_path.clear();
        return;
    }
    m_lock = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lock);
        m_lock = -1;
    }
    if (m_lock < 0)
        ::rmdir(m_path.c_str());
}

WorkFolder::~WorkFolder()
{
    if (m_lock < 0)
        return;
    removeFiles(m_lock);
    ::rmdir(m_path.c_str());
    ::close(m_lock);
}

void WorkFolder::clearLeftOvers(const std::string &target)
{
    std::string folder, name;
    splitPath(target, folder, name);
    const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    std::vector<std::string> entries;
    entriesOf(parent, entries);
    for (const std::string &entry : entries) {
        if (!isWorkFolderName(entry, name))
            continue;
        const int fd = ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        std::vector<std::string> inside;
        // A lock that can be taken has no exporter behind it any more.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && entriesOf(fd, inside)
            && (inside.empty() || (inside.size() == 1 && inside.front() == workbookName()))) {
            struct stat file;
            if (inside.empty()
                || (::fstatat(fd, workbookName(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode)))
                removeFiles(fd);
            ::unlinkat(parent, entry.c_str(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
    ::close(parent);
}
