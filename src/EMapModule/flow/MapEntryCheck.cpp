/*
 * Runs the cheap tests on the texts first, then the picture test, then the name lookup, so costly
 * work is done only for entries that got that far.
 */
#include "MapEntryCheck.h"

#include "MapDBInfo.h"

MapEntryCheck::Problem MapEntryCheck::check(const Entries &e, const std::function<bool(const QString &)> &pictureLoads,
                                            const std::function<bool(const QString &)> &nameTaken)
{
    if (e.name.isEmpty() && e.picture.isEmpty())
        return NothingGiven;
    if (e.picture.isEmpty())
        return NoPicture;
    if (e.name.isEmpty())
        return NoName;
    // Counted in UTF-8 bytes, not characters: 21 characters of three bytes make 63 and pass, 22
    // make 66 and do not.
    if (e.name.toUtf8().size() >= NameBytes)
        return NameTooLong;
    if (!pictureLoads || !pictureLoads(e.picture))
        return NotAPicture;
    if (e.addMode && nameTaken && nameTaken(e.name))
        return NameTaken;
    return Fine;
}

bool MapEntryCheck::pathFits(const QString &path)
{
    return path.toUtf8().size() < int(sizeof(MapDBInfo::url));
}
