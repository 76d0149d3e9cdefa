// Pictures whose headers claim far more pixels than their few bytes hold,
// and files that are no pictures at all: a FIFO, which blocks whoever opens
// it to read until a writer comes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <sys/stat.h>

namespace HostilePictures {

inline QByteArray smallPicture(const char *format)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, format);
    return bytes;
}

// A small picture saved in a format, then its header's size patched to
// claim far more pixels than the file holds.
inline QByteArray claimingJpeg(quint16 width, quint16 height)
{
    QByteArray bytes = smallPicture("JPG");
    // The baseline frame header: FF C0, length, precision, height, width.
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    Q_ASSERT(sof > 0);
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The header chunk's width and height patched, its checksum made anew.
inline QByteArray claimingPng(quint32 width, quint32 height, QByteArray bytes = smallPicture("PNG"))
{
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20,
    // the rest of the chunk's 13 bytes, then its CRC over type and data.
    const auto put = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * (3 - i))) & 0xFF);
    };
    put(16, width);
    put(20, height);
    put(29, crc32(bytes.mid(12, 17)));
    return bytes;
}

// The image written in a file format, progressive when asked (JPEG).
inline QByteArray encoded(const QImage &image, const char *fileFormat, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, fileFormat);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A picture of this size and format, in a file format, its pixels varied
// so the coded data is not trivial.
inline QByteArray picture(const QSize &size, QImage::Format format, const char *fileFormat, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    return encoded(image.convertToFormat(format), fileFormat, progressive);
}

// A PNG of 16 bits a channel (64 bits a pixel once decoded).
inline QByteArray deepPng(const QSize &size)
{
    return picture(size, QImage::Format_RGBA64, "PNG");
}

// A progressive JPEG with its last scan repeated until it has 'scans' of
// them: each one more pass over every pixel, which the decoder makes.
inline QByteArray withScans(const QByteArray &jpeg, int scans)
{
    const QByteArray sos("\xFF\xDA", 2);
    const int last = jpeg.lastIndexOf(sos);
    Q_ASSERT(last > 0 && jpeg.endsWith(QByteArray("\xFF\xD9", 2)));
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    QByteArray body = jpeg.left(jpeg.size() - 2);
    for (int n = jpeg.count(sos); n < scans; ++n)
        body += scan;
    return body + QByteArray("\xFF\xD9", 2);
}

inline QByteArray manyScansJpeg(const QSize &size, int scans)
{
    return withScans(picture(size, QImage::Format_RGB32, "JPG", true), scans);
}

// A PNG whose header is sound and whose image data is damaged halfway.
inline QByteArray damagedPng(const QSize &size)
{
    QByteArray bytes = picture(size, QImage::Format_RGB32, "PNG");
    const int data = bytes.indexOf("IDAT");
    Q_ASSERT(data > 0);
    const int length = int((quint8(bytes[data - 4]) << 24) | (quint8(bytes[data - 3]) << 16)
                           | (quint8(bytes[data - 2]) << 8) | quint8(bytes[data - 1]));
    for (int i = data + 4 + length / 2; i < data + 4 + length / 2 + 16 && i < data + 4 + length; ++i)
        bytes[i] = char(~quint8(bytes[i]));
    return bytes;
}

// Writes 'bytes' to 'path'; true when all were written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

}  // namespace HostilePictures
