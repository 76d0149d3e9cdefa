// The fields of a download notice (510 start answer, 511 stop answer, 512
// progress) that the download queue reads, taken out of the bridge's notice.
#pragma once

#include "LogicMdlCodes.h"

#include <QDateTime>
#include <QString>

class RecordNoticeView;

struct DownloadNotice
{
    enum Code {
        Started = LogicCode::StartDownload,
        Stopped = LogicCode::StopDownload,
        Progress = LogicCode::DownloadProgress
    };

    int code = 0;
    int deviceId = 0;
    int channel = 0;      // counted from 1
    int result = 0;       // 1 accepted
    int percent = 0;
    QString path;         // the file without its extension (512)
    QDateTime start;
    QDateTime stop;

    static bool isDownload(int code);
    // False when the notice carries no recording block to name its range.
    static bool from(const RecordNoticeView &v, DownloadNotice *out);
};
