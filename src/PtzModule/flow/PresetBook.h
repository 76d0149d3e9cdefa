// The presets of the selected channel as the preset box lists them, and the
// decisions of its three buttons. The list and the preset cache change only
// after the store accepted the change.
#pragma once

#include "PresetPointDBInfo.h"

#include <QList>
#include <QString>

class CruiseGuard;
class PtzPort;

class PresetBook
{
public:
    enum { GoTo = 21, Store = 22 };

    explicit PresetBook(PtzPort *port = nullptr);

    // Reloads the list from the cache; (0, 0) empties it.
    void setChannel(int device, int channel);
    int device() const { return m_device; }
    int channel() const { return m_channel; }
    const QList<PresetPointDBInfo> &items() const { return m_items; }

    // "setting": stores the camera's position under a new preset named name.
    // Returns the index of the new item, -1 when refused or not stored.
    int add(const QString &name);
    // "position to": text is the list's current text, number the current
    // item's preset number. True when the request went out.
    bool goTo(const QString &text, int number);
    // "delete". True when the preset was deleted.
    bool remove(const QString &text, int number, CruiseGuard *guard);

private:
    PtzPort *port() const;
    void writeLog(const QString &presetName);

    PtzPort *m_port;
    int m_device = 0;
    int m_channel = 0;
    QList<PresetPointDBInfo> m_items;
};
