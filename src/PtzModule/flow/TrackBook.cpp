/*
 * Keeps the track list of one camera channel in step with the database and the camera. setChannel
 * ends what was started on the old channel and reloads the rows; the other calls then address a
 * track by its row and send its name and id. While a recording is on, renaming and deleting are
 * refused, which keeps the remembered recording row pointing at its track.
 */
#include "TrackBook.h"

#include "PtzPort.h"
#include "SqlPtzDatabase.h"

#include <QCoreApplication>

TrackBook::TrackBook(PtzPort *port)
    : m_port(port)
{
}

TrackBook::~TrackBook() = default;

PtzPort *TrackBook::port() const
{
    return m_port ? m_port : PtzPort::instance();
}

QString TrackBook::deviceText(int device)
{
    return QString::number(device);
}

QString TrackBook::rowText(const LocusDBInfo &track, int row)
{
    // Rows count from 0, so an unnamed track in row 0 reads "locus 1".
    return track.name.isEmpty() ? QStringLiteral("locus %1").arg(row + 1) : track.name;
}

void TrackBook::setChannel(int device, int channel)
{
    // These stops are sent to m_device and m_channel, so they must come before the two are
    // replaced; afterwards they would reach the new camera.
    if (m_recording)
        stopRecording();
    for (int row = 0; row < m_tracks.size(); ++row)
        stopRun(row);
    m_device = device;
    m_channel = channel;
    reload();
}

void TrackBook::reload()
{
    m_tracks.clear();
    if (m_device <= 0)
        return;
    SqlPtzDatabase store;
    if (!store.open())
        return;
    LocusDBInfo filter;
    filter.device = deviceText(m_device);
    filter.channel = m_channel;
    LocusDBInfo *array = nullptr;
    int count = 0;
    store.queryLocusList(filter, &array, &count);
    // The rows are copied into the list before freeLocusList releases the array.
    for (int i = 0; i < count; ++i)
        m_tracks.append(array[i]);
    store.freeLocusList(array, count);
    store.close();
}

int TrackBook::startRecording()
{
    if (m_device <= 0) {
        port()->showMessage(QCoreApplication::translate("TrackLocusWidget", "no ptz selected!"));
        return -1;
    }
    if (m_recording)
        return -1;
    LocusDBInfo track;
    track.device = deviceText(m_device);
    track.channel = m_channel;
    // The name is still empty here, so rowText makes the default one: with 2 tracks listed the new
    // one becomes "locus 3".
    track.name = rowText(track, m_tracks.size());
    {
        SqlPtzDatabase store;
        if (store.open()) {
            track.id = store.addLocus(track);
            store.close();
        }
    }
    // Only a positive id counts as stored. Otherwise nothing is listed and the camera gets no
    // request.
    if (track.id <= 0) {
        port()->showMessage(QCoreApplication::translate("TrackLocusWidget",
                                                        "The track cannot be saved!"));
        return -1;
    }
    m_recording = true;
    m_tracks.append(track);
    m_recordingRow = m_tracks.size() - 1;
    port()->track(m_device, m_channel, Record, track.name, track.id, true);
    return m_recordingRow;
}

bool TrackBook::stopRecording(const QString &text)
{
    if (!m_recording)
        return false;
    // Cleared before the row check, so the recording counts as ended even when the row is out of
    // range.
    m_recording = false;
    if (m_recordingRow < 0 || m_recordingRow >= m_tracks.size())
        return false;
    LocusDBInfo &track = m_tracks[m_recordingRow];
    if (!text.isEmpty() && text != track.name) {
        track.name = text;
        SqlPtzDatabase store;
        if (store.open()) {
            store.renameLocus(track);
            store.close();
        }
    }
    port()->track(m_device, m_channel, Record, track.name, track.id, false);
    return true;
}

bool TrackBook::rename(int row, const QString &name)
{
    if (m_recording || row < 0 || row >= m_tracks.size())
        return false;
    // The new name is tried on a copy, so the list keeps the old one when the store refuses.
    LocusDBInfo renamed = m_tracks[row];
    renamed.name = name;
    bool ok = false;
    SqlPtzDatabase store;
    if (store.open()) {
        ok = store.renameLocus(renamed);
        store.close();
    }
    if (ok)
        m_tracks[row].name = name;
    return ok;
}

bool TrackBook::run(int row)
{
    if (row < 0 || row >= m_tracks.size())
        return false;
    const LocusDBInfo &t = m_tracks[row];
    port()->track(m_device, m_channel, Run, t.name, t.id, true);
    return true;
}

bool TrackBook::stopRun(int row)
{
    if (row < 0 || row >= m_tracks.size())
        return false;
    const LocusDBInfo &t = m_tracks[row];
    port()->track(m_device, m_channel, Run, t.name, t.id, false);
    return true;
}

bool TrackBook::remove(int row)
{
    if (m_recording || row < 0 || row >= m_tracks.size())
        return false;
    const LocusDBInfo t = m_tracks[row];
    port()->track(m_device, m_channel, Delete, t.name, t.id, true);
    LocusDBInfo filter;
    filter.id = t.id;
    filter.device = t.device;
    filter.channel = t.channel;
    // The camera has dropped the track: the row goes even when the store
    // cannot be written (the store logs why).
    SqlPtzDatabase store;
    if (store.open()) {
        store.deleteLocus(filter);
        store.close();
    }
    // Later rows move up by one, so row numbers past this one that a caller kept are out of date.
    m_tracks.removeAt(row);
    return true;
}
