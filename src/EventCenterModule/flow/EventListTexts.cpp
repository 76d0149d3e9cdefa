#include "EventListTexts.h"

#include "EventNoticeRules.h"
#include "LogDBInfo.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("EventListTexts", text);
}

} // namespace

QString EventListTexts::levelText(int alarmLevel)
{
    switch (alarmLevel) {
    case EventNoticeRules::LevelNotice: return tr("Notice");
    case EventNoticeRules::LevelImportant: return tr("Important");
    case EventNoticeRules::LevelAlarm: return tr("Alarm");
    default: return tr("Normal");
    }
}

QString EventListTexts::sheetLevelText(int alarmLevel)
{
    switch (alarmLevel) {
    case EventNoticeRules::LevelNormal: return tr("normal level");
    case EventNoticeRules::LevelImportant: return tr("important level");
    case EventNoticeRules::LevelAlarm: return tr("alarm level");
    default: return tr("notice level");
    }
}

QString EventListTexts::disposeText(int dealResult)
{
    switch (dealResult) {
    case EventNoticeRules::Received: return tr("Alarm Receipt");
    case EventNoticeRules::Disposed: return tr("Disposed");
    case EventNoticeRules::Ignored: return tr("Ignored");
    default: return tr("Not Receipt");
    }
}

QString EventListTexts::logTypeText(int type)
{
    switch (type) {
    case LogTypeLogin: return tr("User Login");
    case LogTypeLogout: return tr("User Logout");
    case LogTypeShutdown: return tr("Shutdown");
    case LogTypeDownload: return tr("Video Download");
    case LogTypePtz: return tr("PTZ Control");
    case LogTypePlanConfig: return tr("Plan Config");
    default: return tr("Unknown");
    }
}

QString EventListTexts::pageLabel(int page, int pageCount, long long total)
{
    if (total <= 0)
        return tr("no records");
    return tr("page %1 of %2, total %3").arg(page).arg(pageCount).arg(total);
}
