/*
 * Gives the alarm record its value semantics: text fields are copied in place, while the four heap
 * buffers are duplicated and owned by each record. Assignment and outside callers both go through
 * the three setters, which keep each count in step with its buffer. A null source, a count of 0 or
 * less or a failed allocation leaves a null pointer and a count of 0, so callers see a lost buffer
 * only by its count.
 */
#include "EventDBInfo.h"

#include "Utf8Text.h"

#include <cstring>
#include <new>

namespace {

// The shared N lets only fields of equal size be paired. qstrnlen stops at N, so a source filled
// to the end without a terminator is not read past its array.
template <std::size_t N>
void copyField(char (&dst)[N], const char (&src)[N])
{
    Utf8Text::copy(dst, N, QByteArray(src, int(qstrnlen(src, N))));
}

// The memcpy limits T to trivially copyable types, here int, char and EventTargetRect. The caller
// owns the result and must free it with delete[]; null means nothing to copy or no memory.
template <typename T>
T *duplicate(const T *src, int count)
{
    if (!src || count <= 0)
        return nullptr;
    T *out = new (std::nothrow) T[static_cast<std::size_t>(count)];
    if (out)
        std::memcpy(out, src, sizeof(T) * static_cast<std::size_t>(count));
    return out;
}

} // namespace

EventDBInfo EventDBInfo::flagsOnly(int marked, int favorite)
{
    EventDBInfo c;
    c.marked = marked;
    c.favorite = favorite;
    c.dealResult = -1;
    return c;
}

EventDBInfo::EventDBInfo()
{
    // Every integer, text and pointer starts zero.
    maxId = reserved2 = id = alarmId = 0;
    alarmType = alarmSubType = alarmLevel = dealResult = dealState = dev = chan = 0;
    std::memset(alarmTime, 0, sizeof alarmTime);
    std::memset(picture, 0, sizeof picture);
    std::memset(hisPicture, 0, sizeof hisPicture);
    std::memset(video, 0, sizeof video);
    std::memset(reservedText1, 0, sizeof reservedText1);
    std::memset(dealMan, 0, sizeof dealMan);
    std::memset(linkInfo, 0, sizeof linkInfo);
    std::memset(dealView, 0, sizeof dealView);
    std::memset(beginTime, 0, sizeof beginTime);
    std::memset(endTime, 0, sizeof endTime);
    favorite = marked = 0;
    targetCount = 0;
    targets = nullptr;
    pictureLen = 0;
    pictureData = nullptr;
    std::memset(reservedText2, 0, sizeof reservedText2);
    std::memset(reservedText3, 0, sizeof reservedText3);
    std::memset(reservedText4, 0, sizeof reservedText4);
    std::memset(reservedText5, 0, sizeof reservedText5);
    std::memset(reservedText6, 0, sizeof reservedText6);
    devList = nullptr;
    chanList = nullptr;
    listCount = 0;
}

// The delegated constructor nulls the pointers first; without it the setters called by the
// assignment would delete[] indeterminate addresses.
EventDBInfo::EventDBInfo(const EventDBInfo &other)
    : EventDBInfo()
{
    *this = other;
}

EventDBInfo::~EventDBInfo()
{
    releaseBuffers();
}

// Leaves the counts as they were, which does no harm in the destructor; a caller that keeps the
// record alive would have to zero them as well.
void EventDBInfo::releaseBuffers()
{
    delete[] targets;
    targets = nullptr;
    delete[] pictureData;
    pictureData = nullptr;
    delete[] devList;
    devList = nullptr;
    delete[] chanList;
    chanList = nullptr;
}

EventDBInfo &EventDBInfo::operator=(const EventDBInfo &other)
{
    if (this == &other)
        return *this;
    maxId = other.maxId;
    reserved2 = other.reserved2;
    id = other.id;
    alarmId = other.alarmId;
    alarmType = other.alarmType;
    alarmSubType = other.alarmSubType;
    alarmLevel = other.alarmLevel;
    dealResult = other.dealResult;
    dealState = other.dealState;
    dev = other.dev;
    chan = other.chan;
    favorite = other.favorite;
    marked = other.marked;
    copyField(alarmTime, other.alarmTime);
    copyField(dealMan, other.dealMan);
    copyField(linkInfo, other.linkInfo);
    copyField(dealView, other.dealView);
    copyField(reservedText1, other.reservedText1);
    copyField(picture, other.picture);
    copyField(hisPicture, other.hisPicture);
    copyField(video, other.video);
    copyField(beginTime, other.beginTime);
    copyField(endTime, other.endTime);
    copyField(reservedText2, other.reservedText2);
    copyField(reservedText3, other.reservedText3);
    copyField(reservedText4, other.reservedText4);
    copyField(reservedText5, other.reservedText5);
    copyField(reservedText6, other.reservedText6);
    // Buffers mirror the other record's, so a count never outlives its buffer.
    setTargets(other.targets, other.targets ? other.targetCount : 0);
    setPictureData(other.pictureData, other.pictureData ? other.pictureLen : 0);
    // One count serves both lists, so a source with only one of them is copied as having neither.
    setDeviceList(other.devList, other.chanList, (other.devList && other.chanList) ? other.listCount : 0);
    return *this;
}

void EventDBInfo::setTargets(const EventTargetRect *data, int count)
{
    // Copying before the delete[] lets data point into the record's own current buffer.
    EventTargetRect *copy = duplicate(data, count);
    delete[] targets;
    targets = copy;
    targetCount = copy ? count : 0;
}

void EventDBInfo::setPictureData(const char *data, int length)
{
    char *copy = duplicate(data, length);
    delete[] pictureData;
    pictureData = copy;
    pictureLen = copy ? length : 0;
}

// Devices and channels are kept or dropped together. With count 3 and null channels, d holds three
// ints and c is null, so d is freed again and the record ends with two null lists and listCount 0.
void EventDBInfo::setDeviceList(const int *devices, const int *channels, int count)
{
    int *d = duplicate(devices, count);
    int *c = duplicate(channels, count);
    delete[] devList;
    delete[] chanList;
    if (d && c) {
        devList = d;
        chanList = c;
        listCount = count;
    } else {
        delete[] d;
        delete[] c;
        devList = nullptr;
        chanList = nullptr;
        listCount = 0;
    }
}
