// What the simulated decoders keep, in a file between runs: a decoder keeps
// the virtual matrix, scenes, task plans, split and windows it was sent
// whatever its clients do, also when the back end that plays it starts anew.
#pragma once

#include "SimDecoderState.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class SimDecoderStateFile
{
public:
    // By decoder key.
    struct Content
    {
        QHash<QString, QByteArray> matrices;
        QHash<QString, SimDecoderState> states;
    };

    // The content of the file; a missing file holds none. False, with the
    // reason, when the file cannot be read as one this back end wrote.
    static bool read(const QString &file, Content *out, QString *error);
    // Replaces the file's content, all or nothing.
    static bool write(const QString &file, const Content &content);
};
