#include "WorkFolder.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kSuffixLength = 6; // mkdtemp's "XXXXXX"
// The writer library makes its temporary files as "tmp." and ten letters or
// digits and unlinks each at once; an exporter killed between the two
// leaves one behind.
constexpr char kTempPrefix[] = "tmp.";
constexpr std::size_t kTempSuffixLength = 10;
// The mark's first line; its second holds the device and inode numbers of
// the folder it was made in and its last names that folder, so a mark
// copied into another folder (also a copy of the whole folder, under the
// same name elsewhere), or a file of that name a user made, does not read as
// the exporter's.
constexpr char kMarkLine[] = "vmsxlsx work folder\n";

bool isAlnumFrom(const std::string &text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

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
    return isAlnumFrom(entry, name.size() + 1);
}

bool isTempFileName(const std::string &entry)
{
    const std::size_t prefix = sizeof(kTempPrefix) - 1;
    return entry.size() == prefix + kTempSuffixLength && entry.compare(0, prefix, kTempPrefix) == 0
           && isAlnumFrom(entry, prefix);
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
    // The copy shares the folder's read position with the original: a
    // second listing of the same folder starts from the end without this.
    ::rewinddir(list);
    while (const dirent *e = ::readdir(list)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(list);
    return true;
}

// The mark for the open folder of that name; empty when the folder cannot be read.
std::string markText(int folder, const std::string &folderName)
{
    struct stat st;
    if (::fstat(folder, &st) != 0)
        return std::string();
    return kMarkLine + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "\n" + folderName + "\n";
}

// Whether the mark in the open folder is a regular file that reads exactly
// as the exporter writes it for that folder.
bool markReadsAsOurs(int folder, const std::string &mark, const std::string &folderName)
{
    const std::string expected = markText(folder, folderName);
    if (expected.empty())
        return false;
    const int fd = ::openat(folder, mark.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string text(expected.size() + 1, '\0');
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(expected.size());
    const ssize_t got = sized ? ::read(fd, &text[0], text.size()) : -1;
    ::close(fd);
    return got == ssize_t(expected.size()) && text.compare(0, expected.size(), expected) == 0;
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

// Unlinks, in the open folder, the regular files an exporter writes there:
// the half-written workbook, the writer's temporary files and, last, the
// mark. Anything else stays.
void removeExporterFiles(int folder, const std::string &mark, const std::string &workbook)
{
    std::vector<std::string> inside;
    entriesOf(folder, inside);
    for (const std::string &entry : inside) {
        struct stat file;
        if ((entry == workbook || isTempFileName(entry))
            && ::fstatat(folder, entry.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode))
            ::unlinkat(folder, entry.c_str(), 0);
    }
    ::unlinkat(folder, mark.c_str(), 0);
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
    const int mark = m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) == 0
                         ? ::openat(m_lock, markName(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                         : -1;
    if (mark >= 0) {
        std::string parent, name;
        splitPath(m_path, parent, name);
        const std::string text = markText(m_lock, name);
        const bool written = !text.empty() && ::write(mark, text.data(), text.size()) == ssize_t(text.size());
        ::close(mark);
        if (written)
            return;
        ::unlinkat(m_lock, markName(), 0);
    }
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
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
        // A lock that can be taken has no exporter behind it any more. The
        // folder goes only once empty: what else it holds is not the
        // exporter's, and stays with it.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && markReadsAsOurs(fd, markName(), entry)) {
            removeExporterFiles(fd, markName(), workbookName());
            ::unlinkat(parent, entry.c_str(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
    ::close(parent);
}
