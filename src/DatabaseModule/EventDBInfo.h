#ifndef EVENTDBINFO_H
#define EVENTDBINFO_H

#include <QMetaType>

// One detected object's rectangle as the back end reports it (four ints).
struct EventTargetRect
{
    int values[4];
};

// One alarm event: a row of table_alarm with its media paths, and at the same
// time the search condition of the alarm store. Value semantics: a copy owns
// copies of the four buffers. A buffer is present only with a positive count.
class EventDBInfo
{
public:
    EventDBInfo();
    EventDBInfo(const EventDBInfo &other);
    EventDBInfo &operator=(const EventDBInfo &other);
    ~EventDBInfo();

    // A search condition that selects by the marked and favourite flags only
    // (-1: either), every handling result and every type but 5: the
    // stored-alarm list's categories start from it.
    static EventDBInfo flagsOnly(int marked, int favorite);

    // Replace a buffer with a copy of data (count elements); count <= 0 clears it.
    void setTargets(const EventTargetRect *data, int count);
    void setPictureData(const char *data, int length);
    void setDeviceList(const int *devices, const int *channels, int count);

    int maxId;
    int reserved2;
    int id;
    int alarmId;
    int alarmType;
    int alarmSubType;
    int alarmLevel;
    int dealResult;
    int dealState;
    int dev;
    int chan;
    char alarmTime[20];
    char picture[512];
    char hisPicture[512];
    char video[512];
    char reservedText1[256];
    char dealMan[32];
    char linkInfo[32];
    char dealView[512];
    char beginTime[20];
    char endTime[20];
    int favorite;
    int marked;
    int targetCount;
    EventTargetRect *targets;
    int pictureLen;
    char *pictureData;
    char reservedText2[64];
    char reservedText3[64];
    char reservedText4[64];
    char reservedText5[20];
    char reservedText6[64];
    int *devList;
    int *chanList;
    int listCount;

private:
    void releaseBuffers();
};

Q_DECLARE_METATYPE(EventDBInfo)

#endif
