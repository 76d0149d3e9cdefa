#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The debug log "oda740log.txt" in the working directory, switched on by
// "system/logging" = 1. Only debug, critical and fatal messages that mention
// "TvWall" are kept; while the handler is installed nothing else is shown.
class DebugLog
{
public:
    static QString fileName() { return QStringLiteral("oda740log.txt"); }

    // The level word of a kept message type, or an empty text for a dropped one.
    static QString levelWord(QtMsgType type);
    static bool accepts(QtMsgType type, const QString &message);
    // One line without its "\r\n".
    static QString formatLine(QtMsgType type, const char *file, int line, const QString &message,
                              const QDateTime &when);
    // Appends one line to the log in the working directory; the file is
    // created readable by the owner only.
    static bool append(const QString &line);
};

// The Qt message handler that feeds the log; safe to call from any thread.
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

#endif
