/*
 * Holds the fixed lists of alarm families and their types and finds the family of a code.
 * members() expands the codes that families() offers, and familyOf() leads back through the ranges
 * of AlarmTypeCatalogue, so a type added here must also lie in its family's range there.
 */
#include "AlarmTypeChoices.h"

#include "AlarmTypeCatalogue.h"
#include "LogicMdlCodes.h"

namespace {

// The smart-analysis families (face, ATM, tank, SSB, BZS, VQD) with their
// members, in the order the lists show them.
const QList<int> &smartFamilies()
{
    static const QList<int> list{150, 50, 75, 100, 180, 200};
    return list;
}

} // namespace

QList<int> AlarmTypeChoices::families(bool smartEnabled)
{
    QList<int> list{General};
    if (smartEnabled)
        list += smartFamilies();
    return list;
}

QList<int> AlarmTypeChoices::members(int familyCode)
{
    switch (familyCode) {
    case General:
        return {AlarmType::VideoLost, AlarmType::VideoBlock, AlarmType::MotionDetect, AlarmType::AlarmInput,
                AlarmType::DiskFull, AlarmType::DiskError, AlarmType::DeviceOffline};
    case 150: return {151, 152, 153};
    // The order is for display and not numeric: 60 stands between 52 and 53.
    case 50: return {51, 52, 60, 53, 54, 55, 56, 57, 58, 59};
    case 75: return {76, 77, 78, 79, 80, 81, 82, 83};
    case 100: return {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    case 180: return {181, 182, 183, 184, 185, 186, 187, 188, 189};
    case 200: return {201, 202, 203, 204};
    default: return {};
    }
}

int AlarmTypeChoices::familyOf(int code)
{
    // Heads are tested first because the catalogue gives 0 for them: 150 gives 150, 152 gives 150
    // through the catalogue, and 300 gives 0.
    if (code == General || smartFamilies().contains(code))
        return code;
    return AlarmTypeCatalogue::family(code);
}
