#include "PictureFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Refusal = PictureFile::Refusal;

void tell(Refusal *why, Refusal value)
{
    if (why)
        *why = value;
}

// The file's bytes, read only when it is a regular file within the bound.
// The checks are made on the opened descriptor, so the file cannot be
// swapped for a FIFO between a check and the read; opening does not wait
// for a FIFO's writer.
bool readBytes(const QString &path, qint64 limit, QByteArray *bytes, Refusal *why)
{
    if (path.isEmpty()) {
        tell(why, Refusal::Missing);
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        tell(why, errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::NotAPicture);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        tell(why, Refusal::NotAFile);
        ok = false;
    } else if (ok && st.st_size > limit) {
        tell(why, Refusal::FileTooLarge);
        ok = false;
    }
    if (ok) {
        // A file growing while it is read is cut at the bound and refused.
        bytes->resize(int(st.st_size) + 1);
        qint64 got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got > st.st_size) {
            tell(why, Refusal::FileTooLarge);
            ok = false;
        }
        bytes->resize(int(qMin<qint64>(got, st.st_size)));
    }
    ::close(fd);
    return ok;
}

// A progressive JPEG passes over all its pixels once a scan: a picture at
// the pixel bound may take this many, a smaller one more in proportion.
// The usual scripts write ten or fewer.
const qint64 kScansAtThePixelBound = 12;

// Bytes a pixel takes decoded: at least the 32 bits it is shown with, more
// when the header gives a deeper format (16 bits a channel take 64).
qint64 bytesPerPixel(QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return qMax(4, (bits + 7) / 8);
}

// Start-of-scan markers of a JPEG, walked segment by segment without
// decoding; 0 for any other format.
qint64 jpegScans(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return 0;
    qint64 scans = 0;
    qint64 i = 2;
    while (i + 1 < n) {
        if (p[i] != 0xFF) {
            ++i;  // stray byte between segments
            continue;
        }
        const uchar marker = p[i + 1];
        i += 2;
        if (marker == 0xFF) {
            --i;  // fill byte
            continue;
        }
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (i + 1 >= n)
            break;
        i += (qint64(p[i]) << 8) | p[i + 1];
        if (marker != 0xDA)
            continue;
        ++scans;
        // The coded data runs to the next marker other than a stuffed zero
        // or a restart.
        while (i + 1 < n && !(p[i] == 0xFF && p[i + 1] != 0x00 && !(p[i + 1] >= 0xD0 && p[i + 1] <= 0xD7))) {
            const void *next = std::memchr(p + i + 1, 0xFF, size_t(n - i - 1));
            i = next ? static_cast<const uchar *>(next) - p : n;
        }
    }
    return scans;
}

bool sizeFits(const QSize &size, QImage::Format format, const PictureFile::Limits &limits)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    return size.width() <= limits.side && size.height() <= limits.side && pixels <= limits.pixels
           && pixels * bytesPerPixel(format) <= limits.memory;
}

// The size the picture's header claims, when it is within the limits.
QSize claimedSize(const QByteArray &bytes, const PictureFile::Limits &limits, Refusal *why)
{
    QByteArray data = bytes;  // shared, not copied
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize claimed = reader.size();
    // Without a size in its header a picture cannot be bounded: refused.
    if (!claimed.isValid() || claimed.isEmpty()) {
        tell(why, Refusal::NotAPicture);
        return QSize();
    }
    if (!sizeFits(claimed, reader.imageFormat(), limits)
        || qint64(claimed.width()) * claimed.height() * jpegScans(bytes) > limits.pixels * kScansAtThePixelBound) {
        tell(why, Refusal::PictureTooLarge);
        return QSize();
    }
    return claimed;
}

// The bytes in memory, as a device that fails every read once the picture
// is no longer wanted: the decoders stop at their next read (a PNG decode
// fails there, a JPEG one ends its data early). Not a QBuffer: a decoder
// may take a buffer's bytes whole without reading them.
class StoppableBytes : public QIODevice
{
public:
    StoppableBytes(const QByteArray &bytes, const PictureFile::Stop &stop) : m_bytes(bytes), m_stop(stop)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_stop && m_stop())
            return -1;
        const qint64 n = qBound<qint64>(0, qMin(maxSize, m_bytes.size() - pos()), maxSize);
        if (n > 0)
            std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;  // shared, not copied
    const PictureFile::Stop &m_stop;
};

// The picture decoded at the size wanted, scaled while it is decoded.
QImage decodeAt(const QByteArray &bytes, const QSize &full, const QSize &shown, Qt::AspectRatioMode mode, Refusal *why,
                const PictureFile::Stop &stop)
{
    StoppableBytes device(bytes, stop);
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (shown.isValid() && !shown.isEmpty()) {
        const QSize target = mode == Qt::IgnoreAspectRatio ? shown : full.scaled(shown, mode);
        if (mode == Qt::IgnoreAspectRatio || target.width() < full.width())
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    // What a stopped decoder made of the bytes it had is not the picture.
    if (stop && stop())
        image = QImage();
    if (image.isNull())
        tell(why, Refusal::NotAPicture);
    return image;
}

// The file's bytes and the size its header claims, when both are within
// the limits.
QByteArray contentsAndSize(const QString &path, const PictureFile::Limits &limits, QSize *size, Refusal *why)
{
    tell(why, Refusal::None);
    QByteArray bytes;
    if (!readBytes(path, limits.bytes, &bytes, why))
        return QByteArray();
    const QSize claimed = claimedSize(bytes, limits, why);
    if (!claimed.isValid())
        return QByteArray();
    *size = claimed;
    return bytes;
}

}  // namespace

PictureFile::Limits PictureFile::photos()
{
    // A camera's capture or a phone's photo, with room to spare; a picture
    // of 16 bits a channel only up to half the pixels.
    return {32 * 1024 * 1024, 10000, 50 * 1000 * 1000, 200 * 1000 * 1000};
}

PictureFile::Limits PictureFile::maps()
{
    // A site plan drawn large; decoded it takes up to 256 MB.
    return {128 * 1024 * 1024, 16384, 64 * 1024 * 1024, 256 * 1024 * 1024};
}

QSize PictureFile::probe(const QString &path, const Limits &limits, Refusal *why)
{
    QSize size;
    contentsAndSize(path, limits, &size, why);
    return size;
}

QByteArray PictureFile::contents(const QString &path, const Limits &limits, Refusal *why)
{
    QSize size;
    return contentsAndSize(path, limits, &size, why);
}

QImage PictureFile::read(const QString &path, const Limits &limits, const QSize &shown, Qt::AspectRatioMode mode,
                         Refusal *why, QSize *own, const Stop &stop)
{
    QSize full;
    const QByteArray bytes = contentsAndSize(path, limits, &full, why);
    if (bytes.isEmpty())
        return QImage();
    if (own)
        *own = full;
    return decodeAt(bytes, full, shown, mode, why, stop);
}

QImage PictureFile::decode(const QByteArray &bytes, const Limits &limits, const QSize &shown,
                           Qt::AspectRatioMode mode, Refusal *why, const Stop &stop)
{
    tell(why, Refusal::None);
    if (bytes.size() > limits.bytes) {
        tell(why, Refusal::FileTooLarge);
        return QImage();
    }
    const QSize full = claimedSize(bytes, limits, why);
    return full.isValid() ? decodeAt(bytes, full, shown, mode, why, stop) : QImage();
}

QString PictureFile::message(Refusal why)
{
    switch (why) {
    case Refusal::None: return QString();
    case Refusal::Missing: return QCoreApplication::translate("PictureFile", "The picture file does not exist.");
    case Refusal::NotAFile: return QCoreApplication::translate("PictureFile", "This is not a picture file.");
    case Refusal::FileTooLarge: return QCoreApplication::translate("PictureFile", "The picture file is too large.");
    case Refusal::PictureTooLarge:
        return QCoreApplication::translate("PictureFile", "The picture is too large to be shown.");
    case Refusal::NotAPicture: return QCoreApplication::translate("PictureFile", "The picture cannot be read.");
    }
    return QString();
}
