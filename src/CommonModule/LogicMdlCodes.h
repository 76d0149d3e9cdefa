// The request and answer codes of the back end, and the alarm types its alarm
// records carry.
//
// A request and its answer share one code; a few codes are only ever sent by
// the back end on its own. The hundreds name the family; decoder and TV-wall
// codes use the thousands. Codes listed without a user yet are here so that
// the next pages find them named. Shared with the back ends (platform/): keep
// this header free of anything but plain constants.
#pragma once

namespace LogicCode {

// ---- 2xx: live video, snapshots, local recording, window rectangles --------
constexpr int StartRealPlay = 201;
constexpr int StopRealPlay = 203;
constexpr int StartLocalRecord = 206;
constexpr int StopLocalRecord = 207;
constexpr int CaptureRealPicture = 208;
constexpr int LiveBlockReturned = 218;  // back end only: hands a block back to be freed
constexpr int SetLiveWindowRect = 219;

// ---- 4xx: device login, logout, time, search ---------------------------------
constexpr int LoginDevice = 401;
constexpr int ReloginDevice = 402;
constexpr int ReleaseDevice = 403;
constexpr int DeviceReport = 408;       // back end only
constexpr int SyncDeviceTime = 413;
constexpr int SearchOnlineDevices = 414;
constexpr int DeviceMessage = 415;      // back end only: device id and a text
constexpr int DeviceStateChanged = 416; // back end only

// ---- 5xx: record search, playback, downloads --------------------------------
constexpr int SearchRecordFiles = 501;
constexpr int CloseRecordSearch = 502;
constexpr int StartPlayback = 503;
constexpr int PausePlayback = 504;
constexpr int StopPlayback = 505;
constexpr int SyncPlayback = 506;
constexpr int PlayProgress = 507;       // back end only: handled by the callback
constexpr int SaveAlarmVideo = 508;
constexpr int StopAlarmVideoSave = 509;
constexpr int StartDownload = 510;
constexpr int StopDownload = 511;
constexpr int DownloadProgress = 512;   // back end only
constexpr int SetPlaybackWindowRect = 515;
constexpr int PlaybackEnded = 516;      // back end only
constexpr int CapturePlaybackPicture = 517;
constexpr int LocalPlayEnded = 518;     // back end only
// The sub-code a record-search answer reports in place of its own code.
constexpr int RecordSearchSubCode = 1010;

// ---- 6xx: PTZ ----------------------------------------------------------------
constexpr int PtzDirection = 601;
constexpr int PtzLens = 602;
constexpr int PtzPreset = 603;
constexpr int PtzReport = 604;          // back end only, never broadcast
constexpr int PtzPosition3D = 607;
constexpr int PtzLineScan = 609;
constexpr int PtzTrack = 610;

// ---- 7xx: talk-back ------------------------------------------------------------
constexpr int StartTalk = 701;
constexpr int StopTalk = 702;
constexpr int TalkReport = 703;         // back end only
constexpr int TalkEnded = 704;          // back end only

// ---- 8xx: alarms, alarm outputs, alarm recording, comparison history ------
constexpr int DeviceAlarm = 801;        // alarm record, or a device report when value2 is not 1
constexpr int ControlAlarmOutput = 802;
constexpr int ItemAlarm = 804;          // alarm record carrying items
constexpr int QueryIntelCompare = 806;
constexpr int QueryIntelCompareDetail = 808;
constexpr int StartAlarmRecord = 809;
constexpr int StopAlarmRecord = 810;

// ---- 9xx: face servers, person libraries, comparisons ----------------------
constexpr int FaceServerReport = 901;   // back end only
constexpr int AddPersonToLibrary = 903;
constexpr int FaceCompareRecords = 904; // back end only
constexpr int AddVisitorPerson = 905;
constexpr int ManuIntelCompare = 906;
constexpr int ManuIntelCompareText = 907;
constexpr int LoginFaceServer = 908;
constexpr int LogoutFaceServer = 909;
constexpr int FaceServerList = 910;     // back end only
constexpr int SearchFaceServerGroups = 911;
constexpr int SearchFaceServerPersons = 912;
constexpr int SearchFaceServerFaces = 913;
constexpr int AddDevToFaceServer = 914;
constexpr int ModifyDevOnFaceServer = 915;  // back end only
constexpr int DelDevFromFaceServer = 916;
constexpr int GetDevsFromFaceServer = 917;
constexpr int StartFaceServerAnalyze = 918;
constexpr int StopFaceServerAnalyze = 919;
constexpr int GetFaceServerAnalyzeInfo = 920;

// ---- 10xx: decoders and TV walls -------------------------------------------
constexpr int DecodeScene = 1001;
constexpr int DecoderWindows = 1002;    // full screen and split
constexpr int DecodePolling = 1003;
constexpr int RefreshDecoderOnline = 1004;
constexpr int ModifyNVDecoder = 1005;
constexpr int GetDecoderNodes = 1006;
constexpr int PositionDecoderNode = 1007;
constexpr int GetDecoderMonitors = 1008;
constexpr int DecoderReport = 1009;     // back end only
constexpr int SetVirtualMatrix = 1010;
constexpr int GetDecoderVirtualScreens = 1011;
constexpr int OperateWallWindow = 1012;
constexpr int SelectWallWindow = 1013;
constexpr int PlayOnWallWindow = 1014;
constexpr int GetWallScene = 1015;
constexpr int SetWallScene = 1016;

// The family of a code is its hundreds.
constexpr int familyOf(int code) { return code / 100; }
constexpr int LiveFamily = familyOf(StartRealPlay);
constexpr int DeviceFamily = familyOf(LoginDevice);
constexpr int RecordFamily = familyOf(SearchRecordFiles);
constexpr int PtzFamily = familyOf(PtzDirection);
constexpr int TalkFamily = familyOf(StartTalk);
constexpr int AlarmFamily = familyOf(DeviceAlarm);
constexpr int FaceFamily = familyOf(LoginFaceServer);
constexpr int DecoderFamily = familyOf(DecodeScene);

} // namespace LogicCode

// Alarm types of alarm records (value1 of 801 and 804).
namespace AlarmType {
constexpr int VideoLost = 2;
constexpr int MotionDetect = 3;
constexpr int VideoBlock = 4;
constexpr int AlarmInput = 5;
constexpr int DiskFull = 20;
constexpr int DiskError = 21;
constexpr int DeviceOffline = 22;
constexpr int FaceDetect = 52;          // carries 244-byte items
constexpr int FaceDetectOther = 53;
constexpr int FaceCapture = 151;        // carries 244-byte items
constexpr int FaceCaptureOther = 152;
constexpr int FaceCompare = 153;        // carries 1,080-byte items
constexpr int FaceCaptureAlike = 154;   // reported as FaceCapture with result 3
constexpr int LineCross = 181;
constexpr int LineCrossOther = 182;
constexpr int ZoneIntrusion = 183;
} // namespace AlarmType

// Results of a login answer (value1 of 401 and 402).
namespace LoginResult {
constexpr int NotLoggedIn = -1;   // the client's own mark: no answer yet
constexpr int Online = 1;
constexpr int WrongPassword = -9998;
constexpr int Timeout = -9997;
constexpr int Locked = -9996;
constexpr int BlackListed = -9995;
constexpr int SystemBusy = -9994;
constexpr int NoAnswer = -9930;   // the back end's own time-out
} // namespace LoginResult
