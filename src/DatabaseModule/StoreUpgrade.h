#ifndef STOREUPGRADE_H
#define STOREUPGRADE_H

#include <QString>

#include <functional>

// Brings a store file written by an earlier version up to the indexes its
// store creates now (StoreCatalogue), and the alarm store up to its block
// counts (AlarmBlockCounts), before the store opens it; the store
// would otherwise build them on its first open, minutes on millions of rows
// with nothing on the screen. Runs on the calling thread with a connection
// of its own; nothing else may use the file meanwhile.
class StoreUpgrade
{
public:
    enum Outcome {
        Current,   // nothing to build: no such file, a file the catalogue does not know, or every index there
        Upgraded,  // every missing index (and the alarm block counts) built
        Cancelled, // stopped on request: the index under way is not kept, those built before it are
        Failed     // the file could not be read or an index not built (the error says why); rows untouched
    };

    // Called before each index and about every ReportIntervalMs while one
    // is built, with the indexes built so far and the number to build; false
    // stops the upgrade. Never called when there is nothing to build.
    using Progress = std::function<bool(int done, int total)>;
    static constexpr int ReportIntervalMs = 50;

    static Outcome run(const QString &path, const Progress &progress, QString *error = nullptr);
};

#endif
