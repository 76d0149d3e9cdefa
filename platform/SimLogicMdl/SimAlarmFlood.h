#pragma once

#include "SimAlarm.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a flood of alarms is made of.
struct SimFloodSettings
{
    QStringList devices;   // device keys; empty: every encoder of the site
    QList<int> types;      // empty: motion, video loss, alarm input, video block
    int perSecond = 1000;
    qint64 lengthMs = 60000;
    quint32 seed = 1;      // the same seed gives the same alarms in the same order
    QString timeText;      // every alarm's time text; empty: the back end's clock
    bool withPictures = false;  // every alarm an item alarm with its picture
};

// A deterministic mix of alarms at a fixed rate over the back end's clock
// (the manual one too): alarm i falls due at start + i * 1000 / rate ms and
// draws its device, type and channel from the seed.
class SimAlarmFlood
{
public:
    struct Source
    {
        QString device;
        int channels = 0;
        int alarmInputs = 0;
    };

    SimAlarmFlood() = default;
    SimAlarmFlood(const SimFloodSettings &settings, const QList<Source> &sources, qint64 startMs);

    bool running() const { return m_next < m_total; }
    int left() const { return m_total - m_next; }
    qint64 nextDueMs() const;
    SimAlarm take();
    void stop() { m_total = m_next; }

private:
    quint32 draw();

    SimFloodSettings m_settings;
    QList<Source> m_sources;
    qint64 m_startMs = 0;
    int m_total = 0;
    int m_next = 0;
    quint32 m_state = 1;
};
