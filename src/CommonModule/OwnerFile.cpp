/*
 * Rewrites a file in place with owner-only permissions and reads permission bits back, without
 * following a link at the path's last component.
 */
#include "OwnerFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OwnerFile::replace(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const char *p = bytes.constData();
    qint64 left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by n; of 10 bytes with 4
        // written, 6 remain.
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    // close comes first in the condition, so the descriptor is closed even after a failed write.
    return ::close(fd) == 0 && ok;
}

int OwnerFile::mode(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}
