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

// Unlinks the files directly in the open folder; folders inside stay, and
// so does the folder then.
void removeFiles(int folder)
{
    const int listFd = ::dup(folder);
    DIR *list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!list) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    std::vector<std::string> files;
    while (const dirent *e = ::readdir(list)) {
        struct stat st;
        if (::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            files.emplace_back(e->d_name);
    }
    ::closedir(list);
    for (const std::string &f : files)
        ::unlinkat(folder, f.c_str(), 0);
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
    const int listFd = ::dup(parent);
    DIR *list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    std::vector<std::string> found;
    while (list) {
        const dirent *e = ::readdir(list);
        if (!e)
            break;
        if (isWorkFolderName(e->d_name, name))
            found.emplace_back(e->d_name);
    }
    if (list)
        ::closedir(list);
    else if (listFd >= 0)
        ::close(listFd);
    for (const std::string &entry : found) {
        const int fd = ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // A lock that can be taken has no exporter behind it any more.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removeFiles(fd);
            ::unlinkat(parent, entry.c_str(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
    ::close(parent);
}
