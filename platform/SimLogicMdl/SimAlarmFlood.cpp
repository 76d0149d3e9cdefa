/*
 * Turns a rate, a length and a seed into a repeatable series of alarms. The constructor fixes
 * their number, nextDueMs() tells when the next one falls due, and take() makes it and moves on.
 * take() needs running() to be true, since it picks a source without testing for an empty list.
 */
#include "SimAlarmFlood.h"

// A zero seed becomes 1, because xorshift would stay at zero for ever.
SimAlarmFlood::SimAlarmFlood(const SimFloodSettings &settings, const QList<Source> &sources, qint64 startMs)
    : m_settings(settings), m_sources(sources), m_startMs(startMs), m_state(settings.seed ? settings.seed : 1)
{
    if (m_settings.types.isEmpty())
        m_settings.types = {AlarmType::MotionDetect, AlarmType::VideoLost, AlarmType::AlarmInput, AlarmType::VideoBlock};
    const qint64 total = settings.perSecond > 0 && settings.lengthMs > 0 ? settings.lengthMs * settings.perSecond / 1000 : 0;
    m_total = sources.isEmpty() ? 0 : int(qMin<qint64>(total, 100000000));
}

qint64 SimAlarmFlood::nextDueMs() const
{
    // Multiplied before dividing, so rounding does not build up: at 3 per second the alarms fall
    // 0, 333, 666 and 1000 ms after the start.
    return running() ? m_startMs + qint64(m_next) * 1000 / m_settings.perSecond : -1;
}

quint32 SimAlarmFlood::draw()
{
    // xorshift32: cheap, and the same on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

SimAlarm SimAlarmFlood::take()
{
    ++m_next;
    const Source &s = m_sources.at(int(draw() % quint32(m_sources.size())));
    SimAlarm a;
    a.device = s.device;
    a.type = m_settings.types.at(int(draw() % quint32(m_settings.types.size())));
    a.timeText = m_settings.timeText;
    a.withPicture = m_settings.withPictures;
    // Drawn even when the channel ends up 0, so each alarm uses exactly three draws.
    const quint32 pick = draw();
    const bool deviceLevel = a.type >= AlarmType::DiskFull && a.type <= AlarmType::DiskFull + 4;  // 20 to 24: the device's own
    if (a.type == AlarmType::AlarmInput && s.alarmInputs <= 0)
        a.type = AlarmType::MotionDetect;   // a device without alarm inputs reports motion instead
    if (deviceLevel)
        a.channel = 0;
    else if (a.type == AlarmType::AlarmInput)
        a.channel = int(pick % quint32(s.alarmInputs));
    else
        a.channel = int(pick % quint32(qMax(1, s.channels)));
    return a;
}
