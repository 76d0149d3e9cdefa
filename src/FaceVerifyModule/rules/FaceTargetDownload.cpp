/*
 * Fetches the server's record of one target by id and overwrites the caller's name, address and
 * picture path with it, each cut to the smaller of the two fields.
 */
#include "FaceTargetDownload.h"

#include "FaceServerPort.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

bool FaceTargetDownload::complete(int deviceId, FaceTargetInfo &target, FaceTargetInfo *fetched)
{
    // The bounded length keeps an id without a terminator inside its field.
    QByteArray id(target.szTargetId, int(qstrnlen(target.szTargetId, sizeof target.szTargetId)));
    if (id.isEmpty())
        return false;
    FaceTargetInfo out;
    FaceServerPort::instance()->downloadTarget(deviceId, id.data(), &out);
    // The server's texts stay inside the target's fields, terminated.
    qstrncpy(target.szName, out.szName, qMin(sizeof target.szName, sizeof out.szName));
    qstrncpy(target.szAddress, out.szAddress, qMin(sizeof target.szAddress, sizeof out.szAddress));
    qstrncpy(target.szTargetPath, out.szTargetPath, qMin(sizeof target.szTargetPath, sizeof out.szTargetPath));
    if (fetched)
        *fetched = out;
    return true;
}
