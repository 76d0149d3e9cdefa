// The record and interface shared with the back-end library.
//
// The client loads the back end at start-up, creates one ILogicMdl through the
// entry points below and talks to it only through CCommon. Requests and answers
// travel in the same fixed LogicMessage record both ways.
#pragma once

#include <cstddef>
#include <cstdint>

#include "LogicMdlCodes.h"

#if defined(_WIN32)
#define LOGICMDL_EXPORT extern "C" __declspec(dllexport)
#else
#define LOGICMDL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// One request or answer. The 32-bit build packs this into 1,336 bytes; here the
// same fields keep the same order with native pointer width (requester holds an
// address). Records are copied field by field, never with memcpy of the whole.
struct LogicMessage
{
    enum { Text1Size = 256, Text2Size = 256, Text3Size = 768 };

    int code;            // request or answer code
    intptr_t requester;  // opaque sender tag, echoed in the answer
    int value1;          // sub-operation, stream, channel from 0, result, alarm type
    int value2;          // channel from 0, flags, count or state
    void *data;          // block owned by the sender, or an answer block
    void *items244;      // answer items of 244 bytes (alarm records)
    void *items1080;     // answer items of 1,080 bytes (alarm records)
    int value3;          // window handle, handle, index, identifier
    int value4;
    int reserved;        // never written by the initialiser, never copied
    int64_t wide1;
    int64_t wide2;       // low 32 bits carry an item count in some answers
    char text1[Text1Size];  // as a rule the device id in decimal
    char text2[Text2Size];  // path, time text, user, name
    char text3[Text3Size];  // device id, password, raw copied record

    LogicMessage();

    // Field-by-field copy; 'reserved' is left as it is in the target.
    static void copy(LogicMessage &to, const LogicMessage &from);
};

static_assert(sizeof(LogicMessage::text1) == 256, "text1 must hold 256 bytes");
static_assert(sizeof(LogicMessage::text2) == 256, "text2 must hold 256 bytes");
static_assert(sizeof(LogicMessage::text3) == 768, "text3 must hold 768 bytes");
static_assert(sizeof(intptr_t) >= sizeof(void *), "requester must hold an address");

inline LogicMessage::LogicMessage()
    : code(0), requester(0), value1(0), value2(0), data(nullptr), items244(nullptr),
      items1080(nullptr), value3(0), value4(0), wide1(0), wide2(0)
{
    for (char &c : text1) c = 0;
    for (char &c : text2) c = 0;
    for (char &c : text3) c = 0;
}

inline void LogicMessage::copy(LogicMessage &to, const LogicMessage &from)
{
    to.code = from.code;
    to.requester = from.requester;
    to.value1 = from.value1;
    to.value2 = from.value2;
    to.data = from.data;
    to.items244 = from.items244;
    to.items1080 = from.items1080;
    to.value3 = from.value3;
    to.value4 = from.value4;
    to.wide1 = from.wide1;
    to.wide2 = from.wide2;
    for (std::size_t i = 0; i < sizeof to.text1; ++i) to.text1[i] = from.text1[i];
    for (std::size_t i = 0; i < sizeof to.text2; ++i) to.text2[i] = from.text2[i];
    for (std::size_t i = 0; i < sizeof to.text3; ++i) to.text3[i] = from.text3[i];
}

// The answer callback: the record lives only for the call.
typedef void (*LogicMdlMessageCallback)(const LogicMessage *msg, int userValue);

// The back end's interface object. Only CCommon calls it.
// Device ids are decimal text; channels are counted from 0.
class ILogicMdl
{
public:
    virtual void setMessageCallback(LogicMdlMessageCallback callback, int userValue) = 0;
    // Joins the back end's worker; no callback runs after it returns.
    virtual void stop() = 0;
    // Copies the record and returns at once; the answer comes through the callback.
    virtual int sendRequest(const LogicMessage *msg, int flag) = 0;

    virtual int openSound(const char *deviceId, int channel, int stream) = 0;
    virtual int closeSound() = 0;
    virtual int setVolume(const char *deviceId, int channel, int stream, int volume) = 0;
    virtual int getVolume(const char *deviceId, int channel, int stream, int *volume) = 0;

    virtual int playbackFaster(int handle) = 0;
    virtual int playbackSlower(int handle) = 0;
    virtual int playbackNormal(int handle) = 0;
    virtual int playbackStep(int handle, int backward) = 0;

    virtual int openLocalFile(int valueA, const char *path, int valueB) = 0;
    virtual int stopPlay(int handle) = 0;
    virtual int pausePlay(int handle) = 0;
    virtual int localPlayFaster(int handle) = 0;
    virtual int localPlaySlower(int handle) = 0;
    virtual int localPlayNormal(int handle) = 0;
    virtual int localPlayStep(int handle, int backward) = 0;

    // First output is 1 while the device is logged in.
    virtual int getDeviceState(const char *deviceId, int *loggedIn, int *out2, int *out3,
                               int *out4, int *out5) = 0;
    // Outputs: live video of that stream open, device playback open, local
    // recording, talk-back.
    virtual int getChannelState(const char *deviceId, int channel, int stream, int *playing,
                                int *playback, int *recording, int *talking) = 0;
    virtual int64_t getPlayInfo(int kind, int handle, int *out1, int *out2, int *out3,
                                int *out4, int *out5, int *out6) = 0;
    // deviceIdText is a 64-byte buffer the back end fills with the device id.
    virtual int getSoundState(int *a, int *b, int *kind, char *deviceIdText, int *channel,
                              int *f, int *g) = 0;
    virtual int getVideoSize(int handle, int *value, int *width, int *height) = 0;
    virtual int getBitRate(int handle, const char *deviceId, int channel, int *state,
                           int *byteRate) = 0;

    virtual void setStorePaths(const char *alarmPicDir, const char *alarmVideoDir,
                               const char *compareDir) = 0;
    virtual void setSpaceLimit(int64_t bytes) = 0;

    virtual int getFaceFeatureSize() = 0;
    virtual int extractFaceFeature(const unsigned char *jpeg, const unsigned char *rawBits,
                                   int zero1, int zero2, int width, int height, int byteCount,
                                   float *feature) = 0;
    // record: the FaceTargetInfo the back end fills for the target named by destination.
    virtual int downloadFacePicture(int id, char *destination, void *record) = 0;

    // block: up to 32 channel entries of 440 bytes.
    virtual int setSubStationChannels(const char *stationId, const void *block) = 0;
    // record: 912 bytes (operation at 0, UTF-8 user at 4, UTF-8 password at 20).
    virtual int setSubStationUser(const char *stationId, const void *record) = 0;

    virtual int seekPlay(int handle, float position) = 0;
    virtual float getPlayPos(int handle) = 0;
    virtual int getPlayTime(int handle) = 0;
    virtual int getFileTime(int handle) = 0;

    virtual int setAlarmVideoLocalAbility(const char *deviceId, bool storeLocally) = 0;
    virtual int pauseAlarmVideo(const char *deviceId, int channel, int *pause) = 0;

protected:
    virtual ~ILogicMdl() {}  // destroyed only through DestroyLogicMdl
};

// Sizes of the blocks the back end and the client hand each other.
enum {
    LOGICMDL_SUBSTATION_USER_SIZE = 912,
    LOGICMDL_SUBSTATION_CHANNEL_SIZE = 440,
    LOGICMDL_SUBSTATION_CHANNEL_MAX = 32,
    LOGICMDL_RECORD_ATTRIBUTE_SIZE = 616,
    LOGICMDL_ALARM_ITEM_SMALL = 244,
    LOGICMDL_ALARM_ITEM_LARGE = 1080
};

// The library's entry points, resolved by name from the loaded library.
typedef void (*InitLogicMdlFn)();
typedef ILogicMdl *(*CreateLogicMdlFn)();
typedef void (*DestroyLogicMdlFn)(ILogicMdl *);
typedef void (*UninitLogicMdlFn)();

#define LOGICMDL_INIT_NAME "InitLogicMdl"
#define LOGICMDL_CREATE_NAME "CreateLogicMdl"
#define LOGICMDL_DESTROY_NAME "DestroyLogicMdl"
#define LOGICMDL_UNINIT_NAME "UninitLogicMdl"

// The four entry points of a back end, however they were obtained.
struct LogicMdlEntryPoints
{
    InitLogicMdlFn init = nullptr;
    CreateLogicMdlFn create = nullptr;
    DestroyLogicMdlFn destroy = nullptr;
    UninitLogicMdlFn uninit = nullptr;

    bool isComplete() const { return init && create && destroy && uninit; }
};
