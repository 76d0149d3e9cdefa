/*
 * Tests one person against the trimmed search fields and rejects at the first that does not match.
 */
#include "GuestSearch.h"

#include "RecordText.h"

bool GuestSearch::matches(const PersonDBInfo &person) const
{
    const QString wantedName = name.trimmed();
    const QString wantedGender = gender.trimmed();
    const QString wantedId = id.trimmed();
    if (!wantedName.isEmpty() && !RecordText::of(person.name).contains(wantedName, Qt::CaseInsensitive))
        return false;
    if (!wantedId.isEmpty() && !RecordText::of(person.certificate).contains(wantedId, Qt::CaseInsensitive))
        return false;
    // The gender as the table words it.
    const QString shown = person.sex != 0 ? tr("Female") : tr("Male");
    // A prefix test, since "Female" contains "male": searching anywhere in the word would return
    // women for "male".
    return wantedGender.isEmpty() || shown.startsWith(wantedGender, Qt::CaseInsensitive);
}
