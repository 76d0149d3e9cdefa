/*
 * Turns alarm type codes into what the client shows. Names, families and icons come from the
 * constant tables below, while source names are looked up in the device directory through
 * CDevManager. Codes or sources that are not found give a fallback value instead of an error, so
 * callers can show the result as it is. A new type may need a row in several tables, since each is
 * searched on its own.
 */
#include "AlarmTypeCatalogue.h"

#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "GroupChannelRecord.h"
#include "LogicMdlCodes.h"

#include <QCoreApplication>
#include <QMap>

namespace {

// The directory's channel kinds an alarm source can be.
enum ChannelKind { VideoChannel = 1, AlarmInputChannel = 2 };

// The text is the untranslated source string: QT_TRANSLATE_NOOP just marks it for extraction, and
// translated() looks it up at run time. Both must use the same context or the look-up finds
// nothing.
struct TypeName
{
    int code;
    const char *text;
};

// The order the names are listed in; heads before their members.
const TypeName TypeNames[] = {
    {0, QT_TRANSLATE_NOOP("EventPlanManage", "N/A")},
    {1, QT_TRANSLATE_NOOP("EventPlanManage", "General")},
    {2, QT_TRANSLATE_NOOP("EventPlanManage", "Video Loss")},
    {3, QT_TRANSLATE_NOOP("EventPlanManage", "Motion Detect")},
    {4, QT_TRANSLATE_NOOP("EventPlanManage", "Video Block")},
    {5, QT_TRANSLATE_NOOP("EventPlanManage", "Out Alarm")},
    {20, QT_TRANSLATE_NOOP("EventPlanManage", "Disk Full")},
    {21, QT_TRANSLATE_NOOP("EventPlanManage", "Disk Error")},
    {22, QT_TRANSLATE_NOOP("EventPlanManage", "Device Offline")},
    {50, QT_TRANSLATE_NOOP("EventPlanManage", "ATM detect")},
    {51, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Paste")},
    {52, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Face")},
    {53, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Face")},
    {54, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Enter")},
    {55, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Leave")},
    {56, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Long Time")},
    {57, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Keyboard")},
    {58, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Card Region")},
    {59, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Shield")},
    {60, QT_TRANSLATE_NOOP("EventPlanManage", "Multiple Facial")},
    {75, QT_TRANSLATE_NOOP("EventPlanManage", "Tank detect")},
    {76, QT_TRANSLATE_NOOP("EventPlanManage", "Smash")},
    {77, QT_TRANSLATE_NOOP("EventPlanManage", "Tank Lie Down")},
    {78, QT_TRANSLATE_NOOP("EventPlanManage", "Tank Baggage")},
    {79, QT_TRANSLATE_NOOP("EventPlanManage", "Tank Gathering")},
    {80, QT_TRANSLATE_NOOP("EventPlanManage", "Tank Fighting")},
    {81, QT_TRANSLATE_NOOP("EventPlanManage", "Tank Hijacking")},
    {82, QT_TRANSLATE_NOOP("EventPlanManage", "Forceful Push")},
    {83, QT_TRANSLATE_NOOP("EventPlanManage", "Flame Detection")},
    {100, QT_TRANSLATE_NOOP("EventPlanManage", "SSB detect")},
    {101, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Trail")},
    {102, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Baggage")},
    {103, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Lingering")},
    {104, QT_TRANSLATE_NOOP("EventPlanManage", "SSB LieDown")},
    {105, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Gathering")},
    {106, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Active Invalid")},
    {107, QT_TRANSLATE_NOOP("EventPlanManage", "SSB SUSTRAILING")},
    {108, QT_TRANSLATE_NOOP("EventPlanManage", "SSB HIJACK")},
    {109, QT_TRANSLATE_NOOP("EventPlanManage", "SSB Human Number")},
    {110, QT_TRANSLATE_NOOP("EventPlanManage", "SSB FIGHT")},
    {150, QT_TRANSLATE_NOOP("EventPlanManage", "Face detect")},
    {151, QT_TRANSLATE_NOOP("EventPlanManage", "Face Unknown")},
    {152, QT_TRANSLATE_NOOP("EventPlanManage", "Except Face")},
    {153, QT_TRANSLATE_NOOP("EventPlanManage", "Face Known")},
    {180, QT_TRANSLATE_NOOP("EventPlanManage", "BZS detect")},
    {181, QT_TRANSLATE_NOOP("EventPlanManage", "BZS Cross Line")},
    {182, QT_TRANSLATE_NOOP("EventPlanManage", "BZS Cross Twoline")},
    {183, QT_TRANSLATE_NOOP("EventPlanManage", "BZS Enter Area")},
    {184, QT_TRANSLATE_NOOP("EventPlanManage", "BZS_WANDER")},
    {185, QT_TRANSLATE_NOOP("EventPlanManage", "BZS Object Move")},
    {186, QT_TRANSLATE_NOOP("EventPlanManage", "BZS LEGACY")},
    {187, QT_TRANSLATE_NOOP("EventPlanManage", "BZS DENSITY")},
    {188, QT_TRANSLATE_NOOP("EventPlanManage", "BZS TRAFFIC")},
    {189, QT_TRANSLATE_NOOP("EventPlanManage", "BZS RETROGRADE")},
    {200, QT_TRANSLATE_NOOP("EventPlanManage", "VQD detect")},
    {201, QT_TRANSLATE_NOOP("EventPlanManage", "VQD BLUR")},
    {202, QT_TRANSLATE_NOOP("EventPlanManage", "VQD COLOR")},
    {203, QT_TRANSLATE_NOOP("EventPlanManage", "VQD COVER")},
    {204, QT_TRANSLATE_NOOP("EventPlanManage", "VQD SHIFT")},
};

// Inclusive member ranges and their heads.
struct FamilyRange
{
    int first;
    int last;
    int head;
};

// The ranges do not overlap, so at most one row fits a code. They reach beyond the named types: 30
// has no name yet belongs to head 1, whereas 205 lies past the last range and belongs to none.
// Each head sits just below its own range, outside all of them.
const FamilyRange Families[] = {
    {2, 49, 1}, {51, 74, 50}, {76, 99, 75}, {101, 149, 100},
    {151, 179, 150}, {181, 199, 180}, {201, 204, 200},
};

// The base is the middle part of the resource path that icon() puts together.
struct IconBase
{
    int type;
    const char *base;
};

// Types are matched exactly and not through their family: 50 has the atm picture, but 51 has no
// row and gets the plain event one. A caller who wants the family's picture for a member has to
// pass the head.
const IconBase IconBases[] = {
    {2, "vlost"}, {200, "vlost"}, {3, "mdetect"}, {5, "outalarm"},
    {20, "diskfull"}, {21, "diskerror"}, {22, "disconnect"},
    {50, "atm"}, {75, "atm"}, {100, "atm"}, {150, "face"}, {180, "bound"},
};

// The colour text carries its leading dash and the size suffix, so icon() can append it straight
// after the base.
struct GradeColour
{
    int grade;
    const char *colour;
};

// Grade 1 has no row; it and values outside 2 to 4 keep the green default of icon().
const GradeColour GradeColours[] = {{2, "-yellow-small"}, {3, "-orange-small"}, {4, "-red-small"}};

// Without a matching translation Qt returns the source text, so the result is the English wording
// and not an empty string.
QString translated(const char *text)
{
    return QCoreApplication::translate("EventPlanManage", text);
}

} // namespace

QString AlarmTypeCatalogue::name(int code)
{
    // Filled once; a later language change does not re-translate it.
    static const QMap<int, QString> names = [] {
        // This runs on the first call of name(), so the translator has to be installed before
        // then; otherwise the map keeps the English texts for the life of the process.
        QMap<int, QString> m;
        for (const TypeName &t : TypeNames)
            m.insert(t.code, translated(t.text));
        return m;
    }();
    // The fallback is translated on each call, so unlike the stored names it follows a language
    // change.
    return names.value(code, translated("N/A"));
}

// Finds the range that holds the code: 60 lies in 51 to 74 and gives 50, while 50 itself lies in
// no range and gives 0. Callers that want a head to count as its own family use
// AlarmTypeChoices::familyOf().
int AlarmTypeCatalogue::family(int code)
{
    for (const FamilyRange &f : Families) {
        if (code >= f.first && code <= f.last)
            return f.head;
    }
    return 0;
}

// Starts from the defaults and lets a matching row replace each part independently. For example,
// type 3 at grade 4 gives ":/event/mdetect-red-small", and type 4 at grade 1 gives
// ":/event/event-green-small".
QString AlarmTypeCatalogue::icon(int type, int grade)
{
    const char *base = "event";
    // The loop does not stop at a match, so a later row for the same type would win; each type has
    // one row at present.
    for (const IconBase &b : IconBases) {
        if (b.type == type)
            base = b.base;
    }
    const char *colour = "-green-small";
    for (const GradeColour &g : GradeColours) {
        if (g.grade == grade)
            colour = g.colour;
    }
    return QStringLiteral(":/event/") + QLatin1String(base) + QLatin1String(colour);
}

// The range runs two codes past DeviceOffline and is wider than the one sourceName() tests, so the
// two conditions are not interchangeable.
bool AlarmTypeCatalogue::isDeviceLevel(int type)
{
    return type >= AlarmType::DiskFull && type <= AlarmType::DeviceOffline + 2;
}

QString AlarmTypeCatalogue::sourceName(int deviceId, int channel, int type)
{
    QString name;
    // For these types the device itself is the source, and the channel argument is ignored.
    if (type >= AlarmType::DiskFull && type <= AlarmType::DeviceOffline) {
        DeviceDBInfo dev;
        if (CDevManager::instance()->getDevice(deviceId, dev))
            name = dev.name;
    } else {
        GroupChannelRecord c;
        // The kind is part of the directory look-up, so an alarm input is searched among the
        // inputs and not among the video channels.
        const int kind = type == AlarmType::AlarmInput ? AlarmInputChannel : VideoChannel;
        if (CDevManager::instance()->getChannel(deviceId, channel, kind, c))
            name = c.name;
    }
    // An empty name covers both a failed look-up and an entry stored without a name.
    return name.isEmpty() ? translated("channel not exists!") : name;
}
