/*
 * Turns ticked search rows into device records and hands them to the manager. addRows works on the
 * Port it is given, so the lookup, the ids, the storing and the question can each be replaced;
 * Port::defaults() binds them to CDevManager and ZMessageBox. The returned text tells the caller
 * what to show.
 */
#include "OnlineDeviceAdder.h"

#include "CDevManager.h"
#include "ZMessageBox.h"

#include <QCoreApplication>

namespace {
// The class is no QObject, so the translation context is named here by hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("OnlineDeviceAdder", text);
}
}

OnlineDeviceAdder::Port OnlineDeviceAdder::Port::defaults()
{
    Port p;
    p.isManaged = [](const QString &address, int port) {
        DeviceDBInfo found;
        return CDevManager::instance()->findDeviceByAddress(address, port, &found);
    };
    p.newDeviceId = [] { return CDevManager::instance()->newDeviceId(); };
    p.newGroupId = [] { return CDevManager::instance()->newGroupId(); };
    p.addDevice = [](DeviceDBInfo &r) { return CDevManager::instance()->addDevice(r, true); };
    p.confirm = [](const QString &question) {
        return ZMessageBox::showMessage(question, ZMessageBox::Yes | ZMessageBox::No) == ZMessageBox::Yes;
    };
    return p;
}

QString OnlineDeviceAdder::addRows(int rowCount, const QList<Row> &ticked, const QString &user,
                                   const QString &password, int paneType, const Port &port)
{
    const QString none = tr("No device is selected,please select again !");
    // An empty table gives the same text as a table without a ticked row.
    if (rowCount <= 0)
        return none;
    int selected = 0;
    int added = 0;
    for (const Row &row : ticked) {
        ++selected;
        // A managed address and port pair is skipped without an id being drawn for it.
        if (port.isManaged(row.address, row.port))
            continue;
        // Counted before the question below, so a row the user declines does not lead to the text
        // about an already added device.
        ++added;
        DeviceDBInfo r;
        r.clear();
        r.deviceId = port.newDeviceId();
        r.name = row.address;
        r.ip = row.address;
        r.port = row.port;
        r.devstyle = row.type;
        r.devclass = paneType;
        r.seqNum = row.serial;
        r.user = user;
        r.passwd = password;
        r.manufactory = row.kind;
        r.addingMode = row.loginStyle;
        if (paneType == 2) {
            // "DCM2207-4" asks first, while "DCM2207-master" and "DCM5514" go through without a
            // question. A No skips this row only; the loop goes on with the next one.
            if (row.type.startsWith(QLatin1String("DCM2207")) && !row.type.endsWith(QLatin1String("-master"))) {
                if (!port.confirm(row.address + QLatin1Char(' ') + tr("not a master, force to add?")))
                    continue;
                r.isMaster = 1;
                r.devstyle = QStringLiteral("DCM2207-master");
            }
            r.videoOutNum = 1;
        } else {
            r.myGroup = port.newGroupId();
        }
        port.addDevice(r);
    }
    // Rows were ticked but all of them were managed already when selected is above 0 and added is
    // 0.
    if (selected == 0)
        return none;
    if (added == 0)
        return tr("There has a same device has been added, please select again !");
    return QString();
}
