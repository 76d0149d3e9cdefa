#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ISoundPlayer;
class QSettings;

// Process-wide settings reader over config.ini in the data folder (the working
// directory the program runs in), and the alarm-sound player. Nothing is
// cached: every reader opens the file afresh, so a value changed on disk is
// seen by the next call. A missing key reads as 0 or empty text; path
// settings fall back to folders inside the data folder.
class GlobalDataCenter : public QObject
{
    Q_OBJECT
public:
    // Milliseconds on a steady clock; tests inject their own.
    using Clock = std::function<qint64()>;

    static GlobalDataCenter *instance();
    static void deleteInstance();

    explicit GlobalDataCenter(QObject *parent = nullptr);
    ~GlobalDataCenter() override;

    // The data folder (no trailing separator) and its config.ini.
    QString dataFolder() const { return m_dataFolder; }
    QString configFilePath() const;
    // config.ini of the data folder, with the UTF-8 codec every reader uses.
    std::unique_ptr<QSettings> openConfig() const;

    // The shipped sound of a "SoundFile/..." key, below the data folder
    // ("/wave/..."); empty for any other key.
    static QString shippedSound(const QString &key);

    bool isSmartEnabled() const;

    QString getFaceDetectSound() const;
    QString getLineBreakSound() const;
    QString getMotionDetectSound() const;
    QString getOutAlarmSound() const;
    QString getVideoBlockSound() const;
    QString getVideoLostSound() const;
    QString getZoneBreakSound() const;
    void getFaceDetectSound(QString &out) const { out = getFaceDetectSound(); }
    void getLineBreakSound(QString &out) const { out = getLineBreakSound(); }
    void getMotionDetectSound(QString &out) const { out = getMotionDetectSound(); }
    void getOutAlarmSound(QString &out) const { out = getOutAlarmSound(); }
    void getVideoBlockSound(QString &out) const { out = getVideoBlockSound(); }
    void getVideoLostSound(QString &out) const { out = getVideoLostSound(); }
    void getZoneBreakSound(QString &out) const { out = getZoneBreakSound(); }

    int getAlarmPicOver() const;

    QString getCaptureDir() const;
    QString getVideoDir() const;
    QString getDownloadDir() const;
    QString getStorePath() const;
    void getCaptureDir(QString &out) const { out = getCaptureDir(); }
    void getVideoDir(QString &out) const { out = getVideoDir(); }
    void getStorePath(QString &out) const { out = getStorePath(); }

    int getAspect() const;
    int getSysLang() const;
    int getSysLayout() const;
    int getLogKeep() const;
    int getPassTip() const;
    int getPlayProfile() const;
    int getTimeFormat() const;
    void getAspect(int &out) const { out = getAspect(); }
    void getAspect(int *out) const { if (out) *out = getAspect(); }
    void getSysLang(int &out) const { out = getSysLang(); }
    void getSysLang(int *out) const { if (out) *out = getSysLang(); }
    void getSysLayout(int &out) const { out = getSysLayout(); }
    void getSysLayout(int *out) const { if (out) *out = getSysLayout(); }
    void getLogKeep(int &out) const { out = getLogKeep(); }
    void getLogKeep(int *out) const { if (out) *out = getLogKeep(); }
    void getPassTip(int &out) const { out = getPassTip(); }
    void getPassTip(int *out) const { if (out) *out = getPassTip(); }
    void getPlayProfile(int &out) const { out = getPlayProfile(); }
    void getPlayProfile(int *out) const { if (out) *out = getPlayProfile(); }
    void getTimeFormat(int &out) const { out = getTimeFormat(); }
    void getTimeFormat(int *out) const { if (out) *out = getTimeFormat(); }

    // The password decoder nodes are linked with ([decoder] nodepass), as
    // stored: it may be sealed, so readers open it (SecretSeal::open) and
    // never log it. A config.ini without the key reads the shipped default.
    QString getNodeLinkPassword() const;

    // Each of width and height is set from its key when the key holds a
    // number; otherwise the caller's value stays (callers pass their default).
    void getWindowSize(int &width, int &height) const;

    // Plays the WAV file at path unless path is empty or the last sound
    // started less than three seconds ago; a new sound cuts off the old one.
    // A request whose file or device fails leaves the timer alone.
    void playSound(const QString &path);

    // Replaces the player (takes ownership); null means no sound at all.
    void setSoundPlayer(std::unique_ptr<ISoundPlayer> player);
    ISoundPlayer *soundPlayer() const { return m_player.get(); }
    // Replaces the clock and restarts the sound timer on it.
    void setClock(Clock clock);

    static constexpr int kSoundIntervalMs = 3000;
    // Milliseconds since the first call, on a steady clock.
    static qint64 steadyMs();

private:
    QString readText(const QString &key) const;
    int readInt(const QString &key) const;
    QString readPath(const QString &key, const QString &fallback) const;
    void fillMissingSoundKeys();

    QString m_dataFolder;
    std::unique_ptr<ISoundPlayer> m_player;
    Clock m_clock;
    qint64 m_lastSoundStart = 0;

    static GlobalDataCenter *s_instance;
};
