/*
 * Works on POSIX descriptors so that the mode and the refusal of links apply in the open call
 * itself, not in a later step. Both creators use O_EXCL, which fails on a path already taken, even
 * by a dangling link; ensureExists then accepts a regular file, while createWith gives up.
 * Failures are returned without a reason.
 */
#include "OwnerOnlyFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write may take only part of the data or be interrupted by a signal, so the loop moves on by
// what went and retries after EINTR.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool OwnerOnlyFile::ensureExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    struct stat st;
    // lstat examines the path itself, so a link to a regular file gives false.
    return ::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OwnerOnlyFile::createWith(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // Removes the partial file, which would otherwise make the next createWith fail on O_EXCL.
    if (!ok)
        ::unlink(native.constData());
    return ok;
}

QByteArray OwnerOnlyFile::read(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray out;
    struct stat st;
    // Checking the open descriptor instead of the path ensures that the file examined is the one
    // read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        out.resize(int(st.st_size));
        qint64 got = 0;
        while (got < st.st_size) {
            const ssize_t n = ::read(fd, out.data() + got, static_cast<size_t>(st.st_size - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // A file that shrank during the read gives a null array, not its first part.
        if (got != st.st_size)
            out = QByteArray();
    }
    ::close(fd);
    return out;
}

bool OwnerOnlyFile::isOwnerOnly(const QString &path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    return ::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}
