// The recorded tracks of the selected camera and the decisions of the track
// box. A track belongs to the whole device id and its channel, so tracks of
// one camera never list, run or delete on another; a recording keeps the one
// id it started with (its row is stored at the start).
#pragma once

#include "LocusDBInfo.h"

#include <QList>
#include <QString>

class PtzPort;

class TrackBook
{
public:
    enum { Record = 61, Run = 62, Delete = 63 };

    explicit TrackBook(PtzPort *port = nullptr);
    ~TrackBook();

    // Ends a recording (old channel) and stops every listed track, then
    // reloads the list for the new camera.
    void setChannel(int device, int channel);
    int device() const { return m_device; }
    int channel() const { return m_channel; }
    const QList<LocusDBInfo> &tracks() const { return m_tracks; }

    // The device text a track row carries for a device id.
    static QString deviceText(int device);
    // The text a row shows: the name, or "locus <row + 1>".
    static QString rowText(const LocusDBInfo &track, int row);

    bool isRecording() const { return m_recording; }
    int recordingRow() const { return m_recordingRow; }
    // Starts recording a new track; returns its row, -1 when refused.
    int startRecording();
    // Ends the recording; rowText is the row's text at that moment.
    bool stopRecording(const QString &rowText = QString());

    // The operator edited the text of a row. True when stored.
    bool rename(int row, const QString &name);
    bool run(int row);
    bool stopRun(int row);
    // Deletes the row's track; the caller removes the row when true.
    bool remove(int row);

private:
    PtzPort *port() const;
    void reload();

    PtzPort *m_port;
    int m_device = 0;
    int m_channel = 0;
    bool m_recording = false;
    int m_recordingRow = 0;
    QList<LocusDBInfo> m_tracks;
};
