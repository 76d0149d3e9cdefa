#include "SimKeptFile.h"

#include <QFileInfo>

SimKeptFile::SimKeptFile(const QString &file, quint32 magic, const QString &what)
    : m_what(what), m_magic(magic), m_in(file), m_out(file)
{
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
    return m_stream.status() == QDataStream::Ok && m_out.commit();
}

QString SimKeptFile::notOurs() const
{
    return QStringLiteral("%1 %2: not a file this back end wrote").arg(m_what, m_in.fileName());
}
