/*
 * Maps stored codes to translated words for the lists and spreadsheets, each method with a default
 * for codes it does not know. The methods share no state. Texts are looked up on each call, so
 * they follow the translator installed at that moment.
 */
#include "EventListTexts.h"

#include "EventNoticeRules.h"
#include "LogDBInfo.h"

#include <QCoreApplication>

namespace {

} // namespace

QString EventListTexts::levelText(int alarmLevel)
{
    switch (alarmLevel) {
    // Context and text are written out as literals in each call so that Qt's translation tools can
    // collect them.
    case EventNoticeRules::LevelNotice: return QCoreApplication::translate("EventListTexts", "Notice");
    case EventNoticeRules::LevelImportant: return QCoreApplication::translate("EventListTexts", "Important");
    case EventNoticeRules::LevelAlarm: return QCoreApplication::translate("EventListTexts", "Alarm");
    // Covers the normal level, 2, as well as unknown codes.
    default: return QCoreApplication::translate("EventListTexts", "Normal");
    }
}

QString EventListTexts::sheetLevelText(int alarmLevel)
{
    switch (alarmLevel) {
    case EventNoticeRules::LevelNormal: return QCoreApplication::translate("EventListTexts", "normal level");
    case EventNoticeRules::LevelImportant: return QCoreApplication::translate("EventListTexts", "important level");
    case EventNoticeRules::LevelAlarm: return QCoreApplication::translate("EventListTexts", "alarm level");
    // Covers the notice level, 1, and unknown codes. The fallback differs from levelText: a level
    // of 0 reads "Normal" there and "notice level" here.
    default: return QCoreApplication::translate("EventListTexts", "notice level");
    }
}

QString EventListTexts::disposeText(int dealResult)
{
    switch (dealResult) {
    case EventNoticeRules::Received: return QCoreApplication::translate("EventListTexts", "Alarm Receipt");
    case EventNoticeRules::Disposed: return QCoreApplication::translate("EventListTexts", "Disposed");
    case EventNoticeRules::Ignored: return QCoreApplication::translate("EventListTexts", "Ignored");
    // A record nobody has handled yet (0) lands here together with unknown codes.
    default: return QCoreApplication::translate("EventListTexts", "Not Receipt");
    }
}

QString EventListTexts::logTypeText(int type)
{
    switch (type) {
    case LogTypeLogin: return QCoreApplication::translate("EventListTexts", "User Login");
    case LogTypeLogout: return QCoreApplication::translate("EventListTexts", "User Logout");
    case LogTypeShutdown: return QCoreApplication::translate("EventListTexts", "Shutdown");
    case LogTypeDownload: return QCoreApplication::translate("EventListTexts", "Video Download");
    case LogTypePtz: return QCoreApplication::translate("EventListTexts", "PTZ Control");
    case LogTypePlanConfig: return QCoreApplication::translate("EventListTexts", "Plan Config");
    default: return QCoreApplication::translate("EventListTexts", "Unknown");
    }
}

QString EventListTexts::pageLabel(int page, int pageCount, long long total)
{
    // Without records there is no page to name, so page and pageCount are ignored.
    if (total <= 0)
        return QCoreApplication::translate("EventListTexts", "no records");
    // Each arg fills the lowest-numbered marker left, so the order of the calls must stay page,
    // page count, total. A translation may move the markers but has to keep their numbers.
    return QCoreApplication::translate("EventListTexts", "page %1 of %2, total %3").arg(page).arg(pageCount).arg(total);
}
