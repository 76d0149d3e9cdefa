/*
 * Lets code written against ILiveBackEndPort reach whichever LiveBridge is installed. The bridge
 * is looked up on each call and not stored, so installing another one takes effect from the next
 * call on. The result needs no null check, since instance() falls back to the no-op bridge; starts
 * then return -1 and state queries return default states.
 */
#include "LiveBridgePort.h"

#include "LiveBridge.h"

int LiveBridgePort::startRealPlay(const PLAYDATA &d) { return LiveBridge::instance()->startRealPlay(d); }

void LiveBridgePort::stopRealPlay(int hwnd, int stream, int channel, int deviceId, bool keep)
{
    // keep arrives as the bridge's keepRegistration.
    LiveBridge::instance()->stopRealPlay(hwnd, stream, channel, deviceId, keep);
}

void LiveBridgePort::stopPlayback(int deviceId, int channel, int hwnd, int stream)
{
    LiveBridge::instance()->stopPlayback(deviceId, channel, hwnd, stream);
}

int LiveBridgePort::startPlayback(int hwnd, int channel, int deviceId, const QByteArray &record,
                                  int stream)
{
    return LiveBridge::instance()->startPlayback(hwnd, channel, deviceId, record, stream);
}

ILiveBackEndPort::ChannelState LiveBridgePort::channelState(int deviceId, int channel, int stream)
{
    return LiveBridge::instance()->channelState(deviceId, channel, stream);
}

// With the no-op bridge this is a closed sound of kind 0.
ILiveBackEndPort::SoundState LiveBridgePort::soundState() { return LiveBridge::instance()->soundState(); }
void LiveBridgePort::closeSound() { LiveBridge::instance()->closeSound(); }

void LiveBridgePort::stopLocalRecord(int channel, int stream, int deviceId)
{
    LiveBridge::instance()->stopLocalRecord(channel, stream, deviceId);
}

void LiveBridgePort::stopTalk(int deviceId, int channel) { LiveBridge::instance()->stopTalk(deviceId, channel); }

void LiveBridgePort::setWindowPolling(int monitor, int index, int paused)
{
    LiveBridge::instance()->setWindowPolling(monitor, index, paused);
}
