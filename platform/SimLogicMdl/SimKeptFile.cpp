/*
 * Reads or writes one small binary file through a single QDataStream, attached to a QFile for
 * reading and to a QSaveFile for writing. A reader calls openToRead, reads as many entries as the
 * count says and finishes with endRead; a writer calls openToWrite, streams that many entries and
 * finishes with commit. A read or write that fails on the way stays in the stream's status, which
 * endRead and commit test at the end.
 */
#include "SimKeptFile.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

// How the stream marks a null byte array or text.
const quint32 kNullClaim = 0xffffffffu;

} // namespace

SimKeptFile::SimKeptFile(const QString &file, quint32 magic, const QString &what)
    : m_what(what), m_magic(magic), m_in(file), m_out(file)
{
    // Fixed, so that a build with a newer Qt encodes the entries the same way and still reads
    // files kept earlier.
    m_stream.setVersion(QDataStream::Qt_5_0);
}

bool SimKeptFile::openToRead(qint32 most, qint32 *count, QString *error)
{
    *count = 0;
    if (!m_in.exists())
        return true;
    // Opening a pipe waits for a writer, and a device may read without end.
    if (!QFileInfo(m_in.fileName()).isFile()) {
        *error = QStringLiteral("cannot read %1 %2: not a regular file").arg(m_what, m_in.fileName());
        return false;
    }
    if (!m_in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1 %2: %3").arg(m_what, m_in.fileName(), m_in.errorString());
        return false;
    }
    m_stream.setDevice(&m_in);
    quint32 magic = 0;
    qint32 n = -1;
    m_stream >> magic >> n;
    // A file cut short fails here too: with 6 bytes the magic number reads, the count does not,
    // and the status is no longer Ok.
    if (m_stream.status() != QDataStream::Ok || magic != m_magic || n < 0 || n > most) {
        *error = notOurs();
        return false;
    }
    *count = n;
    return true;
}

bool SimKeptFile::endRead(bool ok, QString *error)
{
    // A stream without a file (none was there) is at its end.
    if (ok && m_stream.status() == QDataStream::Ok && m_stream.atEnd())
        return true;
    *error = notOurs();
    return false;
}

bool SimKeptFile::openToWrite(qint32 count)
{
    if (!m_out.open(QIODevice::WriteOnly))
        return false;
    m_stream.setDevice(&m_out);
    m_stream << m_magic << count;
    return true;
}

bool SimKeptFile::commit()
{
    // After a failed write the QSaveFile is not committed, so the file from before stays as it
    // was.
    return m_stream.status() == QDataStream::Ok && m_out.commit();
}

QString SimKeptFile::notOurs() const
{
    return QStringLiteral("%1 %2: not a file this back end wrote").arg(m_what, m_in.fileName());
}

bool SimKeptFile::readClaim(qint64 most, qint64 *length)
{
    quint32 claim = 0;
    m_stream >> claim;
    if (m_stream.status() != QDataStream::Ok)
        return false;
    if (claim == kNullClaim) {
        *length = -1;
        return true;
    }
    // Compared as qint64, since a claim such as 0xfffffff0 would be negative as an int.
    // bytesAvailable no longer includes the four bytes of the claim itself.
    if (qint64(claim) > most || qint64(claim) > m_in.bytesAvailable()) {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    *length = claim;
    return true;
}

bool SimKeptFile::readBytes(QByteArray *bytes, qint64 most)
{
    *bytes = QByteArray();
    qint64 length = 0;
    if (!readClaim(most, &length))
        return false;
    if (length < 0)
        return true;
    bytes->resize(int(length));
    if (m_stream.readRawData(bytes->data(), int(length)) == int(length))
        return true;
    *bytes = QByteArray();
    m_stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

bool SimKeptFile::readText(QString *text)
{
    *text = QString();
    QByteArray bytes;
    if (!readBytes(&bytes, kMostTextBytes))
        return false;
    if (bytes.size() % 2 != 0) {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (bytes.isNull())
        return true;
    // UTF-16, in the stream's byte order (big-endian).
    text->resize(bytes.size() / 2);
    for (int i = 0; i < text->size(); ++i)
        (*text)[i] = QChar(qFromBigEndian<quint16>(bytes.constData() + 2 * i));
    return true;
}
