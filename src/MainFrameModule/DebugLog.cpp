/*
 * Turns Qt's messages into lines of a text log. logMessageHandler() asks accepts() whether to keep
 * a message, has formatLine() build the text and append() write it. The file is opened and closed
 * again for each kept line, so no handle is held between messages.
 */
#include "DebugLog.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

QString DebugLog::levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("Debug:");
    case QtCriticalMsg: return QStringLiteral("Critical:");
    case QtFatalMsg: return QStringLiteral("Fatal:");
    default: return QString();
    }
}

bool DebugLog::accepts(QtMsgType type, const QString &message)
{
    return !levelWord(type).isEmpty() && message.contains(QLatin1String("TvWall"));
}

QString DebugLog::formatLine(QtMsgType type, const char *file, int line, const QString &message,
                             const QDateTime &when)
{
    const QString position = QStringLiteral("File:(%1) Line:(%2)")
                                 .arg(file ? QString::fromUtf8(file) : QString())
                                 .arg(line);
    // The multi-argument arg() fills its places in one pass, so a "%1" inside the message stays as
    // text.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(levelWord(type), position, message,
             QStringLiteral("(%1)").arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

bool DebugLog::append(const QString &line)
{
    const QByteArray native = QFile::encodeName(fileName());
    // O_NOFOLLOW makes the open fail if the name is a symbolic link; mode 0600 counts only when
    // this call creates the file.
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << line << "\r\n";
    out.flush();
    return file.error() == QFileDevice::NoError;
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // One lock for the whole process, so lines from different threads are written one after
    // another.
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!DebugLog::accepts(type, message))
        return;
    DebugLog::append(DebugLog::formatLine(type, context.file, context.line, message,
                                          QDateTime::currentDateTime()));
}
