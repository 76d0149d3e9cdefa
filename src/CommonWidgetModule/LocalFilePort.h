// What the local-file player asks of the back end, always naming the
// playback by the window handle of its surface. Every broadcast answer comes
// back through recordAnswered, a view valid while the signal runs (the port
// holds the notice meanwhile). The program uses CCommonLocalFilePort; tests
// use a plain fake.
#pragma once

#include <QObject>
#include <QString>

class RecordNoticeView;

class LocalFilePort : public QObject
{
    Q_OBJECT
public:
    // getPlayInfo kind 2 of a handle.
    struct State
    {
        int open = 0;
        int paused = 0;
        int stepping = 0;
        int speed = 0;
        int sound = 0;

        bool isOpen() const { return open > 0; }
        bool isPaused() const { return paused > 0; }
        bool isStepping() const { return stepping > 0; }
        bool hasSound() const { return sound > 0; }
    };

    virtual ~LocalFilePort() = default;

    virtual State state(int handle) = 0;
    // Below 0 when the back end cannot play the file.
    virtual int open(int kind, const QString &path, int handle) = 0;
    virtual int stop(int handle) = 0;
    // Toggles pause and resume.
    virtual int pause(int handle) = 0;
    virtual int normal(int handle) = 0;
    virtual int step(int handle, bool backward) = 0;
    virtual int faster(int handle) = 0;
    virtual int slower(int handle) = 0;
    // The sound of the playback under the handle.
    virtual int openSound(int handle) = 0;
    virtual int closeSound() = 0;
    virtual int setVolume(int handle, int volume) = 0;

signals:
    // Every broadcast answer, as seen by the record family's view.
    void recordAnswered(const RecordNoticeView &view);
};
