#ifndef MAPENTRYCHECK_H
#define MAPENTRYCHECK_H

#include <QString>

#include <functional>

// The editor's checks of a map's entries before its picture is copied, in
// the order the operator is told about them; the first that applies wins.
class MapEntryCheck
{
public:
    enum Problem { Fine, NothingGiven, NoPicture, NoName, NameTooLong, NotAPicture, NameTaken };
    enum { NameBytes = 64 };

    struct Entries
    {
        QString name;
        QString picture;
        bool addMode = true;
    };
    // pictureLoads and nameTaken are asked only when their check is reached.
    static Problem check(const Entries &entries, const std::function<bool(const QString &)> &pictureLoads,
                         const std::function<bool(const QString &)> &nameTaken);
    // A copy's path must fit the record's picture field whole.
    static bool pathFits(const QString &path);
};

#endif
