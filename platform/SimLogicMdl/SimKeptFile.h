// A file the simulated back end keeps between runs: a magic number, the
// count of its entries and the entries, in a data stream of one version.
// Reading takes a regular file only, checks the magic number, bounds the
// count and, at the end, that nothing follows the entries; a missing file
// holds none. Writing replaces the file all or nothing.
#pragma once

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QString>

class SimKeptFile
{
public:
    // Of a key, an address, a user's name: far above any the back end writes.
    static constexpr qint64 kMostTextBytes = 64 * 1024;

    // 'what' names the content in the reasons given ("the face library").
    SimKeptFile(const QString &file, quint32 magic, const QString &what);

    // Opens the file and reads the count of its entries, at most 'most'.
    // False, with the reason, when the file is no regular file, cannot be
    // opened or does not start as one this back end wrote.
    bool openToRead(qint32 most, qint32 *count, QString *error);
    // Whether there was a file to read.
    bool found() const { return m_in.isOpen(); }
    // After the entries ('ok' when they read well): false, with the reason,
    // when they did not or something follows them.
    bool endRead(bool ok, QString *error);
    // The reason for refusing a file whose entries do not read as this back
    // end wrote them.
    QString notOurs() const;
    // Read a byte array or a text of the stream, as the stream writes them,
    // once its claimed length is checked: a claim above 'most' bytes or
    // above what is left of the file is refused before anything is read,
    // and spoils the stream, so a file of a few bytes cannot make its read
    // take gigabytes.
    bool readBytes(QByteArray *bytes, qint64 most = kMostTextBytes);
    bool readText(QString *text);

    // Opens the file to be replaced and writes the count of entries.
    bool openToWrite(qint32 count);
    // Replaces the file when everything was written.
    bool commit();

    QDataStream &stream() { return m_stream; }

private:
    // The length a byte array or text claims, checked as readBytes says; -1
    // for a null one.
    bool readClaim(qint64 most, qint64 *length);

    QString m_what;
    quint32 m_magic;
    QFile m_in;
    QSaveFile m_out;
    QDataStream m_stream;
};
