/*
 * Reads the program's settings from config.ini and limits how often alarm sounds start. The
 * getters go through readText, which opens the file anew; readInt and readPath add the handling of
 * missing values. The constructor fixes the data folder, writes missing sound keys and starts the
 * sound timer. playSound then compares the clock with the last successful start before it asks the
 * player.
 */
#include "GlobalDataCenter.h"

#include "ISoundPlayer.h"
#include "SdlSoundPlayer.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>

GlobalDataCenter *GlobalDataCenter::s_instance = nullptr;

namespace {

struct SoundDefault
{
    // The key is a full QSettings key; the file is appended to the data folder and so starts with
    // a slash.
    const char *key;
    const char *file;
};

// Written in this order when config.ini lacks them.
const SoundDefault kSoundDefaults[] = {
    {"SoundFile/videoblock", "/wave/videoshelter.wav"},
    {"SoundFile/motiondetect", "/wave/motiondetect.wav"},
    {"SoundFile/videolost", "/wave/videolost.wav"},
    {"SoundFile/linebreak", "/wave/lineinvade.wav"},
    {"SoundFile/zonebreak", "/wave/earainvade.wav"},
    {"SoundFile/facedetect", "/wave/facedetect.wav"},
    {"SoundFile/diskerror", "/wave/diskerror.wav"},
    {"SoundFile/outalarm", "/wave/externalalarm.wav"},
};

} // namespace

qint64 GlobalDataCenter::steadyMs()
{
    // Shared by all callers and started by the first one, so the values mean something only as
    // differences.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

GlobalDataCenter *GlobalDataCenter::instance()
{
    // Created on first use without a lock, so the first call has to be over before other threads
    // call it.
    if (!s_instance)
        s_instance = new GlobalDataCenter;
    return s_instance;
}

void GlobalDataCenter::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

GlobalDataCenter::GlobalDataCenter(QObject *parent)
    : QObject(parent), m_dataFolder(QDir::currentPath()), m_clock(&steadyMs)
{
    // Needs m_dataFolder, which the initializer list has set; a later change of the working
    // directory does not move it.
    fillMissingSoundKeys();
    m_player = std::make_unique<SdlSoundPlayer>();
    // No sound during the first three seconds.
    m_lastSoundStart = m_clock();
}

GlobalDataCenter::~GlobalDataCenter()
{
    if (m_player)
        m_player->stop();
    // The constructor is public, so an object made outside instance() must not clear the shared
    // pointer when it goes.
    if (s_instance == this)
        s_instance = nullptr;
}

QString GlobalDataCenter::configFilePath() const
{
    return m_dataFolder + QStringLiteral("/config.ini");
}

std::unique_ptr<QSettings> GlobalDataCenter::openConfig() const
{
    auto settings = std::make_unique<QSettings>(configFilePath(), QSettings::IniFormat);
    // Set before any value is read or written, or text outside ASCII would be misread.
    settings->setIniCodec("UTF-8");
    return settings;
}

QString GlobalDataCenter::shippedSound(const QString &key)
{
    for (const SoundDefault &d : kSoundDefaults) {
        if (key == QLatin1String(d.key))
            return QLatin1String(d.file);
    }
    return QString();
}

void GlobalDataCenter::fillMissingSoundKeys()
{
    auto settings = openConfig();
    for (const SoundDefault &d : kSoundDefaults) {
        const QString key = QLatin1String(d.key);
        // A key that exists but is empty counts as present and stays as it is; readPath supplies
        // the fallback for it.
        if (!settings->contains(key))
            settings->setValue(key, m_dataFolder + QLatin1String(d.file));
    }
    // Forces the write now, so that the status below reflects whether it worked.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qDebug() << "GlobalDataCenter: cannot write" << configFilePath();
}

QString GlobalDataCenter::readText(const QString &key) const
{
    const QVariant v = openConfig()->value(key);
    // An unquoted comma makes QSettings read a list; the text is what was typed.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Spaces around the number are accepted, so " 12 " gives 12. Text such as "12px" or a number too
// large for int gives 0, which callers cannot tell from a stored 0.
int GlobalDataCenter::readInt(const QString &key) const
{
    bool ok = false;
    const int n = readText(key).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The fallback must start with a slash, because the data folder ends without one. With the data
// folder /opt/app, a stored "video" becomes /opt/app/video; an absolute path or a Qt resource path
// starting with ':' comes back as typed.
QString GlobalDataCenter::readPath(const QString &key, const QString &fallback) const
{
    const QString text = readText(key);
    if (text.isEmpty())
        return m_dataFolder + fallback;
    // A relative path belongs to the data folder, whatever the process's
    // working directory is by the time it is used.
    if (QDir::isRelativePath(text) && !text.startsWith(QLatin1Char(':')))
        return QDir(m_dataFolder).absoluteFilePath(text);
    return text;
}

QString GlobalDataCenter::getNodeLinkPassword() const
{
    const QString key = QStringLiteral("decoder/nodepass");
    auto settings = openConfig();
    // A key that is present but empty counts as set, so it returns empty text and not the shipped
    // default.
    if (settings->contains(key))
        return readText(key);
    QSettings shipped(QStringLiteral(":/defaults/config.ini"), QSettings::IniFormat);
    return shipped.value(key).toString();
}

bool GlobalDataCenter::isSmartEnabled() const
{
    // Only the number 1 switches it on; "true" or 2 reads as off.
    return readInt(QStringLiteral("system/enablesmart")) == 1;
}

// The constructor writes missing sound keys, so the fallbacks of these getters serve a key that is
// empty, was removed later or could not be written.
QString GlobalDataCenter::getFaceDetectSound() const
{
    return readPath(QStringLiteral("SoundFile/facedetect"), QStringLiteral("/sound/facedetect.wav"));
}

QString GlobalDataCenter::getLineBreakSound() const
{
    return readPath(QStringLiteral("SoundFile/linebreak"), QStringLiteral("/sound/linebreak.wav"));
}

QString GlobalDataCenter::getMotionDetectSound() const
{
    return readPath(QStringLiteral("SoundFile/motiondetect"), QStringLiteral("/sound/motiondetect.wav"));
}

QString GlobalDataCenter::getOutAlarmSound() const
{
    return readPath(QStringLiteral("SoundFile/outalarm"), QStringLiteral("/sound/outalarm.wav"));
}

QString GlobalDataCenter::getVideoBlockSound() const
{
    return readPath(QStringLiteral("SoundFile/videoblock"), QStringLiteral("/sound/videoblock.wav"));
}

QString GlobalDataCenter::getVideoLostSound() const
{
    return readPath(QStringLiteral("SoundFile/videolost"), QStringLiteral("/sound/videolost.wav"));
}

QString GlobalDataCenter::getZoneBreakSound() const
{
    return readPath(QStringLiteral("SoundFile/zonebreak"), QStringLiteral("/sound/zonebreak.wav"));
}

int GlobalDataCenter::getAlarmPicOver() const
{
    return readInt(QStringLiteral("system/alarmpicover"));
}

QString GlobalDataCenter::getCaptureDir() const
{
    return readPath(QStringLiteral("FilePath/capturefile"), QStringLiteral("/capture"));
}

QString GlobalDataCenter::getVideoDir() const
{
    return readPath(QStringLiteral("FilePath/videofile"), QStringLiteral("/video"));
}

QString GlobalDataCenter::getDownloadDir() const
{
    return readPath(QStringLiteral("FilePath/downfile"), QStringLiteral("/download"));
}

QString GlobalDataCenter::getStorePath() const
{
    // Unset means the data folder itself, never the file-system root.
    return readPath(QStringLiteral("system/storepath"), QString());
}

int GlobalDataCenter::getAspect() const { return readInt(QStringLiteral("system/aspect")); }
int GlobalDataCenter::getSysLang() const { return readInt(QStringLiteral("system/syslang")); }
int GlobalDataCenter::getSysLayout() const { return readInt(QStringLiteral("system/syslayout")); }
int GlobalDataCenter::getLogKeep() const { return readInt(QStringLiteral("system/logkeep")); }
int GlobalDataCenter::getPassTip() const { return readInt(QStringLiteral("system/passtip")); }
int GlobalDataCenter::getPlayProfile() const { return readInt(QStringLiteral("system/playprofile")); }
int GlobalDataCenter::getTimeFormat() const { return readInt(QStringLiteral("system/timefmt")); }

void GlobalDataCenter::getWindowSize(int &width, int &height) const
{
    // readInt is not used here, since its 0 for a missing key would overwrite the caller's
    // default.
    bool ok = false;
    const int w = readText(QStringLiteral("system/width")).trimmed().toInt(&ok);
    if (ok)
        width = w;
    const int h = readText(QStringLiteral("system/height")).trimmed().toInt(&ok);
    if (ok)
        height = h;
}

void GlobalDataCenter::playSound(const QString &path)
{
    if (path.isEmpty())
        return;
    const qint64 now = m_clock();
    // With a start at 10000, a request at 12999 is dropped, not queued, and one at 13000 goes
    // through.
    if (now - m_lastSoundStart < kSoundIntervalMs)
        return;
    if (!m_player || !m_player->play(path))
        return;
    // Stores the time taken before play, so the time spent loading counts towards the interval.
    m_lastSoundStart = now;
}

void GlobalDataCenter::setSoundPlayer(std::unique_ptr<ISoundPlayer> player)
{
    // The old player is stopped before the assignment below destroys it.
    if (m_player)
        m_player->stop();
    m_player = std::move(player);
}

void GlobalDataCenter::setClock(Clock clock)
{
    // Calling an empty std::function would throw, so an empty clock falls back to steadyMs.
    m_clock = clock ? std::move(clock) : Clock(&steadyMs);
    // Readings of two clocks cannot be compared: a last start of 50000 would silence a clock
    // beginning at 0 until 53000.
    m_lastSoundStart = m_clock();
}
