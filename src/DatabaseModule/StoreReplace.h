#ifndef STOREREPLACE_H
#define STOREREPLACE_H

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

// Puts new store files in place of the data folder's own so that a process
// killed at any point leaves a folder the next start brings back to all old
// or all new files, never a mix.
//
// The steps, in order, each a numbered point where a run may end:
//   complete owner-only copies "<store>.import-new" beside the stores;
//   the journal "import.journal" (state "replace", the store names), written
//   atomically; for each store its file and journals renamed to
//   "<name>.import-old", then the copy renamed to the store's name; the
//   finishing work on the new files; the journal's state set to "done"; the
//   old files removed; the journal removed.
// recover(), at start-up, rolls a journal in state "replace" back to the old
// files (the import never counted) and completes one in state "done".
class StoreReplace
{
    Q_DECLARE_TR_FUNCTIONS(StoreReplace)
public:
    struct Item
    {
        QString source; // the new file, anywhere
        QString name;   // the store's bare file name in the data folder
    };
    using Rename = std::function<bool(const QString &from, const QString &to)>;
    // Called before step k; false ends the run there as a killed process would.
    using StepHook = std::function<bool(int step)>;

    enum Result { Done, Failed, Abandoned };
    enum Recovery { NothingFound, RolledBack, Completed, Unreadable };

    explicit StoreReplace(const QString &dataFolder);

    void setRename(Rename rename) { m_rename = std::move(rename); }
    void setStepHook(StepHook hook) { m_hook = std::move(hook); }

    // release runs once the copies are complete, before the first rename;
    // finish once every new file is in place, before the import counts as done.
    Result run(const QList<Item> &items, const std::function<void()> &release, const std::function<void()> &finish,
               QString *error);

    // Brings back an interrupted replacement and removes leftover staging
    // folders ("extractdir-*"); *message (for the operator) says what was
    // found, empty when nothing was.
    static Recovery recover(const QString &dataFolder, QString *message);

    static QString journalName() { return QStringLiteral("import.journal"); }

private:
    bool step();

    QString m_data;
    Rename m_rename;
    StepHook m_hook;
    int m_step = 0;
};

#endif
