// Store side of cruise path editing for the route table and its dialogs:
// reading the shown path, adding, deleting and retiming points. Every edit
// of a path that cruises on its channel is refused.
#pragma once

#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"

#include <QList>
#include <QString>

class CruiseRunner;
class PtzPort;

class CruisePathEditor
{
public:
    explicit CruisePathEditor(const CruiseRunner *runner, PtzPort *port = nullptr);

    void setChannel(int device, int channel, int key);
    int device() const { return m_device; }
    int channel() const { return m_channel; }
    int key() const { return m_key; }
    void setShownPath(int path) { m_path = path; }
    int shownPath() const { return m_path; }
    QString pathName() const { return QString::number(m_path); }

    // True (after the refusal message) when the shown path cruises.
    bool refuseWhileCruising() const;

    // The points of the shown path of the channel, in store order.
    QList<PRESETPOINTBIND> loadPath() const;
    // The stored presets of the channel (none without a channel).
    QList<PresetPointDBInfo> presetsOfChannel() const;

    // Binds the preset into the shown path, creating the path row with its
    // first point. presetName empty: refused with a message.
    bool addPoint(int presetNumber, const QString &presetName, int seconds, int speed,
                  PRESETPOINTBIND *added);
    bool deletePoint(int pointNumber);
    // Checks of the modify button; true when the point dialog may open.
    bool mayModify(bool hasPoints, int selectedPoint) const;
    bool readPoint(int pointNumber, PRESETPOINTBIND *point) const;
    bool setPointTime(int pointNumber, const QString &name, int seconds);

    // Dwell times within the dialogs' range, also for values read back.
    static int clampTime(int seconds);

private:
    PtzPort *port() const;

    const CruiseRunner *m_runner;
    PtzPort *m_port;
    int m_device = 0;
    int m_channel = 0;
    int m_key = 0;
    int m_path = 1;
};
