// What the PTZ tab needs of the back-end bridge and the shared state: the
// PTZ requests, the channel play state, the per-page speed, the preset
// cache, the current user, messages and the operation log. Every broadcast
// answer comes back through answered, a view valid while the signal runs
// (the port holds the notice meanwhile). The program uses the bridge
// (CCommonPtzPort); tests install a port of their own.
#pragma once

#include "PresetPointDBInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class LiveNoticeView;
struct LogDBInfo;

class PtzPort : public QObject
{
    Q_OBJECT
public:
    virtual ~PtzPort() = default;

    // The installed port; the bridge's port when none was installed.
    static PtzPort *instance();
    // Does not take ownership; null puts the bridge's port back.
    static void setInstance(PtzPort *port);

    // True when live video of the channel (counted from 1) plays on the main
    // or the sub stream.
    virtual bool channelPlays(int device, int channel) = 0;

    // stop: 0 start, 1 stop (what the pad buttons report).
    virtual void direction(int device, int channel, int direction, int speed, int stop) = 0;
    virtual void lens(int device, int channel, int action, int item, int speed, int stop) = 0;
    // command 21 go to, 22 store here.
    virtual void preset(int device, int channel, int command, const QString &name, int number) = 0;
    // start true carries 0, false 1.
    virtual void lineScan(int device, int channel, int command, bool start) = 0;
    virtual void track(int device, int channel, int command, const QString &name, int id,
                       bool start) = 0;
    // Switches 3D positioning of every live window.
    virtual void set3dPositioning(bool on) = 0;

    virtual int ptzSpeed(int monitor) = 0;
    virtual void setPtzSpeed(int monitor, int speed) = 0;

    // The preset cache (every preset of every device).
    virtual QList<PresetPointDBInfo> presetsOfChannel(int device, int channel) = 0;
    virtual int maxPresetId() = 0;
    virtual void addPresetCache(const PresetPointDBInfo &preset) = 0;
    virtual void removePresetCache(int number) = 0;
    // False when no cached preset has that number.
    virtual bool presetCache(int number, PresetPointDBInfo *out) = 0;
    virtual bool presetNameExists(const QString &name, int number) = 0;

    virtual QString userName() = 0;
    // A notice with an OK button; an empty title shows "Notice".
    virtual void showMessage(const QString &text, const QString &title = QString()) = 0;
    virtual bool addOperationLog(LogDBInfo &log) = 0;

signals:
    // Every broadcast answer, as seen by the live family's view.
    void answered(const LiveNoticeView &view);
};
