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

    // Field readers shared with the face-server statements: a decimal int
    // within [lo, hi]; a dotted IPv4 address; a text of fewer UTF-8 bytes than bytes.
    static bool readInt(const QString &text, int lo, int hi, int *out);
    static bool isIpv4(const QString &text);
    static bool fitsBytes(const QString &text, int bytes);

    // Alarm type by name (motion, video-loss, ...) or number; -1 when unknown.
    static int alarmType(const QString &text);
};
