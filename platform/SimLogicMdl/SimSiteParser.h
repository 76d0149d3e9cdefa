#pragma once

#include "SimSiteSpec.h"

#include <QByteArray>
#include <QString>

// Reads the site description format (see README.md in this folder).
// Every fault is reported with the line it was found on; nothing is guessed.
class SimSiteParser
{
public:
    // Parses text; sourceName names it in errors. On failure returns false,
    // leaves out untouched and sets error to "<source>, line <n>: <what>".
    static bool parse(const QByteArray &text, const QString &sourceName, SimSiteSpec *out,
                      QString *error);

    // "500ms", "30s", "2m", "1h", "1m30s"; false for anything else.
    static bool parseDuration(const QString &text, qint64 *ms);

    // Alarm type by name (motion, video-loss, ...) or number; -1 when unknown.
    static int alarmType(const QString &text);
};
