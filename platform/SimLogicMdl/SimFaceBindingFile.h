// The channels bound on the simulated face servers, kept in a file between
// runs: a face server keeps its channels, their libraries and their analysis
// whatever its clients do, also when the back end that plays it starts anew.
#pragma once

#include "SimFaceServerSpec.h"

#include <QList>
#include <QString>

class SimFaceBindingFile
{
public:
    struct Entry
    {
        QString serverKey;
        SimFaceBinding binding;
    };

    // The entries of the file; a missing file holds none. False, with the
    // reason, when the file cannot be read as one this back end wrote.
    static bool read(const QString &file, QList<Entry> *out, QString *error);
    // Replaces the file's content with these entries, all or nothing.
    static bool write(const QString &file, const QList<Entry> &entries);
};
