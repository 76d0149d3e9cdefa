// The PTZ tab's port over the bridge (CCommon), the log store and the
// message box. Without a bridge every request is dropped and nothing plays.
#pragma once

#include "BridgeLinks.h"
#include "PtzPort.h"

class CCommonPtzPort : public PtzPort
{
    Q_OBJECT
public:
    CCommonPtzPort();

    bool channelPlays(int device, int channel) override;
    void direction(int device, int channel, int direction, int speed, int stop) override;
    void lens(int device, int channel, int action, int item, int speed, int stop) override;
    void preset(int device, int channel, int command, const QString &name, int number) override;
    void lineScan(int device, int channel, int command, bool start) override;
    void track(int device, int channel, int command, const QString &name, int id,
               bool start) override;
    void set3dPositioning(bool on) override;
    int ptzSpeed(int monitor) override;
    void setPtzSpeed(int monitor, int speed) override;
    QList<PresetPointDBInfo> presetsOfChannel(int device, int channel) override;
    int maxPresetId() override;
    void addPresetCache(const PresetPointDBInfo &preset) override;
    void removePresetCache(int number) override;
    bool presetCache(int number, PresetPointDBInfo *out) override;
    bool presetNameExists(const QString &name, int number) override;
    QString userName() override;
    void showMessage(const QString &text, const QString &title) override;
    bool addOperationLog(LogDBInfo &log) override;

protected:
    // A page starts listening: linked to the bridge if there is one, as the
    // pages did when they connected to it themselves (without making one).
    void connectNotify(const QMetaMethod &signal) override;

private:
    void onNotice(void *notice);

    BridgeLinks m_links;
};
