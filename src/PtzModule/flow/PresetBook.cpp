/*
 * Runs the add, go-to and delete decisions for the presets of one selected channel. setChannel
 * fills the list from the port's cache; after that each change goes to the database first and then
 * to the list and the cache, so a failed write leaves both as they were. Adding also sends a store
 * request to the camera and writes an operation log entry. Deleting is refused while the guard
 * reports the shown path cruising or while a bind row still uses the preset.
 */
#include "PresetBook.h"

#include "CruiseGuard.h"
#include "CruiseRunner.h"
#include "LogDBInfo.h"
#include "PtzPort.h"
#include "SqlPresetDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PresetBook", text);
}

}  // namespace

PresetBook::PresetBook(PtzPort *port)
    : m_port(port)
{
}

PtzPort *PresetBook::port() const
{
    return m_port ? m_port : PtzPort::instance();
}

void PresetBook::setChannel(int device, int channel)
{
    m_device = device;
    m_channel = channel;
    m_items.clear();
    if (device == 0 && channel == 0)
        return;
    m_items = port()->presetsOfChannel(device, channel);
}

int PresetBook::add(const QString &name)
{
    if (name.isEmpty()) {
        port()->showMessage(tr("The prepoint is empty!"));
        return -1;
    }
    // Names are compared exactly, case included, and only within this channel's list, so another
    // channel may hold the same name.
    for (const PresetPointDBInfo &p : qAsConst(m_items)) {
        if (p.name == name) {
            port()->showMessage(tr("The prepoint name is repeat, please input again!"));
            return -1;
        }
    }
    PresetPointDBInfo preset;
    // The maximum is taken over the cache of every device, not over this list: a highest number of
    // 7 gives 8, whatever channel holds the 7.
    preset.presetPointId = port()->maxPresetId() + 1;
    preset.name = name;
    preset.myDevice = m_device;
    preset.waynum = m_channel;

    // Stays false when the database does not open, so a failed open and a failed insert end in the
    // same message.
    bool stored = false;
    {
        SqlPresetDatabase store;
        if (store.open()) {
            stored = store.addPresetPoint(preset);
            store.close();
        }
    }
    if (!stored) {
        port()->showMessage(tr("The preset point cannot be saved!"));
        return -1;
    }
    m_items.append(preset);
    port()->addPresetCache(preset);
    port()->preset(m_device, m_channel, Store, name, preset.presetPointId);
    writeLog(name);
    // The preset was appended, so its index is the last one: 3 items before the call give index 3.
    return m_items.size() - 1;
}

void PresetBook::writeLog(const QString &presetName)
{
    const QString user = port()->userName();
    LogDBInfo log;
    log.type = LogTypePtz;
    Utf8Text::copy(log.alarmtime,
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    Utf8Text::copy(log.user, user);
    Utf8Text::copy(log.log, QStringLiteral("user %1 add new preSet point(%2)!").arg(user, presetName));
    port()->addOperationLog(log);
}

bool PresetBook::goTo(const QString &text, int number)
{
    if (text.isEmpty()) {
        port()->showMessage(tr("The prepoint is empty!"));
        return false;
    }
    if (!port()->channelPlays(m_device, m_channel))
        return false;
    // The request is built from the cached preset, its own device and channel included; number
    // only serves to find it.
    PresetPointDBInfo cached;
    if (!port()->presetCache(number, &cached))
        return false;
    // The operator may have typed over the name: only a listed preset goes.
    if (!port()->presetNameExists(text, number))
        return false;
    port()->preset(cached.myDevice, cached.waynum, GoTo, cached.name, cached.presetPointId);
    return true;
}

bool PresetBook::remove(const QString &text, int number, CruiseGuard *guard)
{
    if (text.isEmpty()) {
        port()->showMessage(tr("The prepoint can't be empty, please input again!"));
        return false;
    }
    int path = 0;
    if (guard && guard->isShownPathCruising(&path)) {
        port()->showMessage(CruiseRunner::cruisingText(path));
        return false;
    }
    bool deleted = false;
    {
        SqlPresetDatabase store;
        if (store.open()) {
            // Checked in the same open session as the delete. A preset still in use leaves here,
            // with the database closed before the message shows.
            if (store.isPresetPointBindExist(number)) {
                store.close();
                port()->showMessage(tr("The preset point has been used and can not be deleted."));
                return false;
            }
            deleted = store.deletePresetPoint(number);
            store.close();
        }
    }
    if (!deleted) {
        port()->showMessage(tr("The preset point cannot be deleted!"));
        return false;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].presetPointId == number) {
            m_items.removeAt(i);
            break;
        }
    }
    port()->removePresetCache(number);
    if (guard)
        guard->dropPreset(number);
    return true;
}
