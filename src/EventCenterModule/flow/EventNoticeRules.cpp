/*
 * Turns an alarm notice into an event record. classify picks the road first; ordinaryEvent or
 * intelligentEvent then builds the record, the latter using the type table for the stored family
 * and for the layout of the target rectangles. The level is left to levelFromPlan, and
 * levelCountChanges tells how counters follow a later change. All of it works on its arguments and
 * constant tables, without shared state.
 */
#include "EventNoticeRules.h"

#include "AlarmNoticeView.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr int IntelligentFirst = 50;
constexpr int IntelligentLast = 204;
constexpr int FaceMatchResult = 3;
// The four ints of a 244-byte item that hold the target rectangle.
constexpr size_t Rect244Offset = 200;

// An inclusive range of reported types. The ranges must not overlap, as the first match wins.
struct TypeRow
{
    int first;
    int last;
    int family;
    EventNoticeRules::Items items;
};

// Reported intelligent types: the family stored and which items carry the targets.
const TypeRow kTypeRows[] = {
    {51, 51, 50, EventNoticeRules::Items16},     {52, 52, 50, EventNoticeRules::Items244},
    {53, 55, 50, EventNoticeRules::NoItems},     {56, 59, 50, EventNoticeRules::Items16},
    {60, 74, 50, EventNoticeRules::NoItems},     {76, 99, 75, EventNoticeRules::NoItems},
    {101, 149, 100, EventNoticeRules::Items16},  {151, 179, 150, EventNoticeRules::Items244},
    {181, 199, 180, EventNoticeRules::Items16},  {201, 204, 200, EventNoticeRules::Items16},
};

// Null for types outside the rows, which includes the family heads 50, 75, 100, 150, 180 and 200.
const TypeRow *rowOf(int type)
{
    for (const TypeRow &row : kTypeRows) {
        if (type >= row.first && type <= row.last)
            return &row;
    }
    return nullptr;
}

bool isPlainType(int type)
{
    return type > 0 && type < IntelligentFirst;
}

void fillCommon(EventDBInfo &e, const AlarmNoticeView &notice)
{
    e.dev = notice.deviceId();
    e.chan = notice.channel();
    Utf8Text::copy(e.alarmTime, notice.timeText());
}

}  // namespace

EventNoticeRules::Road EventNoticeRules::classify(int alarmType, const QString &picturePath, int result)
{
    const bool noPicture = picturePath.isEmpty();
    // A plain type with a picture does not stop here: type 10 with a picture ends up Intelligent.
    if (isPlainType(alarmType) && noPicture)
        return Ordinary;
    // Without a picture only 51 to 204 go on, so 50 and 205 are dropped. With a picture the type
    // does not matter here.
    if ((alarmType <= IntelligentFirst || alarmType > IntelligentLast) && noPicture)
        return Dropped;
    // Face-match records belong to the face-match view.
    if ((alarmType == AlarmType::FaceCapture || alarmType == AlarmType::FaceCompare) && result == FaceMatchResult)
        return Dropped;
    return Intelligent;
}

EventNoticeRules::Road EventNoticeRules::classify(const AlarmNoticeView &notice)
{
    return classify(notice.alarmType(), notice.picturePath(), notice.result());
}

EventDBInfo EventNoticeRules::ordinaryEvent(const AlarmNoticeView &notice)
{
    EventDBInfo e;
    fillCommon(e, notice);
    e.alarmType = notice.alarmType();
    // An ordinary alarm has no family, so type and subtype are the same.
    e.alarmSubType = notice.alarmType();
    return e;
}

int EventNoticeRules::storedType(int reportedType)
{
    if (isPlainType(reportedType))
        return reportedType;
    const TypeRow *row = rowOf(reportedType);
    // 120 is stored as 100 and 77 as 75, while 100 itself has no row and gives 0.
    return row ? row->family : 0;
}

int EventNoticeRules::storedSubType(int reportedType)
{
    // Keeps the exact type beside its family: 120 gives type 100 and subtype 120.
    return storedType(reportedType) == 0 ? 0 : reportedType;
}

EventNoticeRules::Items EventNoticeRules::targetItems(int reportedType)
{
    const TypeRow *row = rowOf(reportedType);
    return row ? row->items : NoItems;
}

EventDBInfo EventNoticeRules::intelligentEvent(const AlarmNoticeView &notice)
{
    EventDBInfo e;
    fillCommon(e, notice);
    const int type = notice.alarmType();
    e.alarmId = notice.noticeValue();
    e.alarmType = storedType(type);
    e.alarmSubType = storedSubType(type);
    const QString picture = notice.picturePath();
    Utf8Text::copy(e.picture, picture);
    // An empty path must stay empty rather than become a bare "pre_" name.
    if (!picture.isEmpty())
        Utf8Text::copy(e.hisPicture, historyPicturePath(picture));

    const int count = notice.itemCount();
    const Items kind = targetItems(type);
    // The record is complete without targets, so each early return from here on still hands back a
    // usable event.
    if (count <= 0 || kind == NoItems)
        return e;
    QVector<EventTargetRect> rects(count);
    if (kind == Items16 && notice.items16()) {
        // Copied as raw bytes, so EventTargetRect must keep the layout of a notice item.
        std::memcpy(rects.data(), notice.items16(), size_t(count) * sizeof(EventTargetRect));
    } else if (kind == Items244 && notice.items244()) {
        // Only the rectangle is taken from each item: with 244 bytes an item, the second one's
        // starts at byte 244 + 200 = 444.
        for (int i = 0; i < count; ++i)
            std::memcpy(&rects[i], notice.items244() + size_t(i) * DEVICENOTICE::Item244 + Rect244Offset,
                        sizeof(EventTargetRect));
    } else {
        // The notice has no item data of the expected kind, so no zeroed rectangles are stored as
        // targets.
        return e;
    }
    e.setTargets(rects.constData(), count);
    return e;
}

QString EventNoticeRules::historyPicturePath(const QString &picture)
{
    const QFileInfo file(picture);
    QString path = file.absolutePath() + QStringLiteral("/pre_") + file.baseName() + file.completeSuffix();
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

int EventNoticeRules::levelFromPlan(int planLevel)
{
    // Plan levels count down in urgency and event levels count up: 0 gives 4, 1 gives 3, 2 gives
    // 2, and anything else gives 1.
    static const int kLevels[] = {LevelAlarm, LevelImportant, LevelNormal};
    if (planLevel >= 0 && planLevel < 3)
        return kLevels[planLevel];
    return LevelNotice;
}

QVector<QPair<int, int>> EventNoticeRules::levelCountChanges(const EventDBInfo &record, bool raised)
{
    // Tested before raised: a finished record only leaves its level, even if it was raised as
    // well.
    if (record.dealResult == Disposed || record.dealResult == Ignored)
        return {{record.alarmLevel, -1}};
    // The record already carries its new level: raised to 4, it gives -1 for level 3 and +1 for
    // level 4.
    if (raised)
        return {{record.alarmLevel - 1, -1}, {record.alarmLevel, 1}};
    return {};
}
