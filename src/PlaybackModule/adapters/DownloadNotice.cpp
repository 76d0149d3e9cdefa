/*
 * Turns a record notice into plain values that outlive it, and turns away notices that are not
 * about downloads.
 */
#include "DownloadNotice.h"

#include "RecordAttribute.h"
#include "RecordNoticeView.h"

bool DownloadNotice::isDownload(int code)
{
    return code == Started || code == Stopped || code == Progress;
}

bool DownloadNotice::from(const RecordNoticeView &v, DownloadNotice *out)
{
    // On false, out is left untouched. The recording block is checked first because both times are
    // read from it.
    if (!out || !isDownload(v.code()) || !v.recordingCopy())
        return false;
    const RecordAttribute record = RecordAttribute::fromBytes(v.recordingCopy());
    out->code = v.code();
    out->deviceId = v.deviceId();
    out->channel = v.channelFromOne();
    out->result = v.result();
    out->percent = v.downloadPercent();
    out->path = v.downloadPath();
    // The times are 32-bit seconds in a 64-bit field.
    out->start = QDateTime::fromSecsSinceEpoch(quint32(record.begin));
    out->stop = QDateTime::fromSecsSinceEpoch(quint32(record.end));
    return true;
}
