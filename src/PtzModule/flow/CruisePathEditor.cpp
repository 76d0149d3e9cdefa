/*
 * Reads and changes the stored points of one cruise path, chosen beforehand through setChannel and
 * setShownPath. Each operation opens its own store object and closes it again, so nothing stays
 * open between calls. Adding, deleting and the modify check first ask the runner whether the path
 * is cruising. Failures are mostly told to the user through the port as well as by the return
 * value.
 */
#include "CruisePathEditor.h"

#include "CruisePathDBInfo.h"
#include "CruiseRunner.h"
#include "PtzPort.h"
#include "SqlPresetDatabase.h"

#include <QCoreApplication>

namespace {

// The editor is no QObject, so this helper supplies the translation context that its texts are
// looked up under.
QString tr(const char *text)
{
    return QCoreApplication::translate("CruisePathEditor", text);
}

}  // namespace

CruisePathEditor::CruisePathEditor(const CruiseRunner *runner, PtzPort *port)
    : m_runner(runner), m_port(port)
{
}

PtzPort *CruisePathEditor::port() const
{
    // The shared port is looked up at each call, so it need not exist when the editor is
    // constructed.
    return m_port ? m_port : PtzPort::instance();
}

void CruisePathEditor::setChannel(int device, int channel, int key)
{
    m_device = device;
    m_channel = channel;
    m_key = key;
}

int CruisePathEditor::clampTime(int seconds)
{
    // The casts give qBound three arguments of one type, which its template requires.
    return qBound(int(CruiseRunner::MinDwell), seconds, int(CruiseRunner::MaxDwell));
}

bool CruisePathEditor::refuseWhileCruising() const
{
    // Without a runner nothing counts as cruising, and edits go ahead.
    if (!m_runner || !m_runner->isCruising(m_key, m_path))
        return false;
    port()->showMessage(CruiseRunner::cruisingText(m_path));
    return true;
}

QList<PRESETPOINTBIND> CruisePathEditor::loadPath() const
{
    QList<PRESETPOINTBIND> points;
    SqlPresetDatabase store;
    if (!store.open())
        return points;
    CruisePathDBInfo path;
    // The path is looked up by its number as text, such as "1", together with the channel key. If
    // there is no such row, the list stays empty.
    if (store.getCruisePathByChannelId(path, pathName(), m_key))
        store.getPresetPointBindList(points, path.pathId);
    store.close();
    return points;
}

QList<PresetPointDBInfo> CruisePathEditor::presetsOfChannel() const
{
    QList<PresetPointDBInfo> list;
    // A device or channel of 0 means that none is chosen, so the store is not opened at all.
    if (m_device == 0 || m_channel == 0)
        return list;
    SqlPresetDatabase store;
    if (!store.open())
        return list;
    store.getPresetPointList(list, m_device, m_channel);
    store.close();
    return list;
}

bool CruisePathEditor::addPoint(int presetNumber, const QString &presetName, int seconds,
                                int speed, PRESETPOINTBIND *added)
{
    if (presetName.isEmpty()) {
        port()->showMessage(tr("The presetpoint is empty!"));
        return false;
    }
    if (refuseWhileCruising())
        return false;
    SqlPresetDatabase store;
    if (!store.open()) {
        port()->showMessage(tr("The cruise point cannot be saved!"));
        return false;
    }
    CruisePathDBInfo path;
    // The first point of a path also creates its row, with the next free id: a highest id of 7
    // gives 8. The row carries device and channel as well as the key, because this lookup uses the
    // former and loadPath the latter.
    if (!store.getCruisePath(path, pathName(), m_device, m_channel)) {
        path.pathId = store.getMaxCruisePathId() + 1;
        path.name = pathName();
        path.myDevice = m_device;
        path.waynum = m_channel;
        path.channelId = m_key;
        if (!store.addCruisePath(path)) {
            // Closed before the message is shown, so the store is not held open while the user
            // reads it.
            store.close();
            port()->showMessage(tr("The cruise point cannot be saved!"));
            return false;
        }
    }
    PRESETPOINTBIND point;
    point.presetPointId = store.getMaxPresetPointBindId() + 1;
    point.name = presetName;
    point.myDevice = m_device;
    point.waynum = m_channel;
    point.myPath = path.pathId;
    point.myTime = clampTime(seconds);
    // Speeds are kept within 1 to 99; 120 is stored as 99.
    point.mySpeed = qBound(1, speed, 99);
    point.myPresetPointId = presetNumber;
    const bool ok = store.addPresetPointBind(point);
    store.close();
    if (!ok) {
        port()->showMessage(tr("The cruise point cannot be saved!"));
        return false;
    }
    // The caller may pass null. Otherwise it receives the point as stored, with its new id and the
    // limited time and speed, and only on success.
    if (added)
        *added = point;
    return true;
}

bool CruisePathEditor::deletePoint(int pointNumber)
{
    if (refuseWhileCruising())
        return false;
    // Stays false both when the store cannot be opened and when the deletion fails, so one message
    // covers both.
    bool ok = false;
    SqlPresetDatabase store;
    if (store.open()) {
        ok = store.deletePresetPointBind(pointNumber);
        store.close();
    }
    if (!ok)
        port()->showMessage(tr("The cruise point cannot be deleted!"));
    return ok;
}

// Checks run in a fixed order and the first failure gives the only message: an empty path, then a
// cruising one, then no selection, which is a point number of 0.
bool CruisePathEditor::mayModify(bool hasPoints, int selectedPoint) const
{
    if (!hasPoints) {
        port()->showMessage(tr("This path does not add any preset points!"),
                            tr("Preset point blank"));
        return false;
    }
    if (refuseWhileCruising())
        return false;
    if (selectedPoint == 0) {
        port()->showMessage(tr("Please select a Preset point first!"), tr("Preset point blank"));
        return false;
    }
    return true;
}

bool CruisePathEditor::readPoint(int pointNumber, PRESETPOINTBIND *point) const
{
    if (!point)
        return false;
    SqlPresetDatabase store;
    if (!store.open())
        return false;
    PRESETPOINTBIND found;
    // The id is compared as well, so a row that is not the requested one counts as not found.
    const bool ok = store.getPresetPointBind(pointNumber, found) && found.presetPointId == pointNumber;
    store.close();
    if (ok) {
        // Limits the time in the returned copy only; the stored row keeps its value.
        found.myTime = clampTime(found.myTime);
        *point = found;
    }
    return ok;
}

bool CruisePathEditor::setPointTime(int pointNumber, const QString &name, int seconds)
{
    SqlPresetDatabase store;
    if (!store.open())
        return false;
    PRESETPOINTBIND point;
    // The whole row is read first and only name and time are replaced, so writing it back keeps
    // the point's speed, preset and path.
    bool ok = store.getPresetPointBind(pointNumber, point) && point.presetPointId == pointNumber;
    if (ok) {
        point.name = name;
        point.myTime = clampTime(seconds);
        ok = store.modifyPresetPointBind(pointNumber, point);
    }
    store.close();
    if (!ok)
        port()->showMessage(tr("The cruise point cannot be saved!"));
    return ok;
}
