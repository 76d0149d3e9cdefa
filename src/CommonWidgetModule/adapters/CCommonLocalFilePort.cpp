/*
 * Forwards the player's calls to the back-end bridge and turns the bridge's notices into
 * recordAnswered signals. The commands look the bridge up afresh at each call and hold no pointer
 * to it, so they follow its coming and going. Without a bridge they answer -1; otherwise the
 * bridge's own result is passed on unchanged.
 */
#include "CCommonLocalFilePort.h"

#include "CCommon.h"
#include "HeldNotice.h"
#include "RecordNoticeView.h"

namespace {

enum { LocalFileKind = 2 };

} // namespace

CCommonLocalFilePort::CCommonLocalFilePort()
{
    // The connection is made here once. A bridge created later still gets the commands, but its
    // notices do not reach this port.
    if (CCommon *c = CCommon::existingInstance())
        connect(c, &CCommon::signalDeviceNotice, this, &CCommonLocalFilePort::onNotice);
}

void CCommonLocalFilePort::onNotice(void *notice)
{
    // The signal is emitted inside the callback, where the notice is at hand as a DEVICENOTICE; a
    // slot that runs later should not count on the raw pointer.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit recordAnswered(RecordNoticeView(n)); });
}

LocalFilePort::State CCommonLocalFilePort::state(int handle)
{
    // Without a bridge the caller gets the State as its own defaults leave it. The stream value is
    // asked for because the call has a place for it, and is then dropped.
    State s;
    int stream = 0;
    if (CCommon *c = CCommon::existingInstance())
        c->GetPlayInfo(LocalFileKind, handle, &s.open, &s.paused, &s.stepping, &s.speed, &s.sound, &stream);
    return s;
}

int CCommonLocalFilePort::open(int kind, const QString &path, int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->OpenLocalFile(kind, path, handle) : -1;
}

int CCommonLocalFilePort::stop(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->StopPlayHandle(handle) : -1;
}

int CCommonLocalFilePort::pause(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->PausePlayHandle(handle) : -1;
}

int CCommonLocalFilePort::normal(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->LocalPlayNormal(handle) : -1;
}

int CCommonLocalFilePort::step(int handle, bool backward)
{
    CCommon *c = CCommon::existingInstance();
    // The bridge takes the direction as a number: 1 steps backward, 0 forward.
    return c ? c->LocalPlayStep(handle, backward ? 1 : 0) : -1;
}

int CCommonLocalFilePort::faster(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->LocalPlayFaster(handle) : -1;
}

int CCommonLocalFilePort::slower(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->LocalPlaySlower(handle) : -1;
}

int CCommonLocalFilePort::openSound(int handle)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->OpenPlaySound(handle) : -1;
}

int CCommonLocalFilePort::closeSound()
{
    CCommon *c = CCommon::existingInstance();
    // Takes no handle, unlike openSound, so the caller cannot choose here whose sound is closed.
    return c ? c->CloseSound() : -1;
}

int CCommonLocalFilePort::setVolume(int handle, int volume)
{
    CCommon *c = CCommon::existingInstance();
    // The volume goes through as given, with no range check at this level.
    return c ? c->SetPlayVolume(handle, volume) : -1;
}
