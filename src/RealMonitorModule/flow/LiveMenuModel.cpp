/*
 * Holds the state of two menus, which the caller reads through item and bindItem after the
 * matching prepare call. The constructor fills in starting texts and icons; prepare and
 * prepareBind then overwrite only what depends on the current window. prepare handles three cases
 * in turn: nothing plays, a replay runs, or live video runs. The first two return early, so the
 * live-only texts keep their earlier values.
 */
#include "LiveMenuModel.h"

#include <QCoreApplication>

namespace {
// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the source text.
QString tr(const char *text)
{
    return QCoreApplication::translate("LiveMenuModel", text);
}
}

LiveMenuModel::LiveMenuModel()
{
    // The order must follow Entry, since the loop below pairs texts and icons with entries by
    // index. Stop All Play, Stop Current Play and Capture are not rewritten later, so they keep
    // the language installed at construction.
    const char *texts[EntryCount] = {
        QT_TRANSLATE_NOOP("LiveMenuModel", "Stop All Play"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Stop Current Play"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Switch to Main Stream"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Capture"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Record"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Instant replay"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Open Platform "),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Open Electronic Amplification "),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Open Talkback"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Full Screen")
    };
    const char *icons[EntryCount] = {"stopall", "stopcur", "switch", "capture", "record",
                                     "playback", "cloud", "electronic", "talkback", "fullscreen"};
    for (int i = 0; i < EntryCount; ++i) {
        m_items[i].text = tr(texts[i]);
        m_items[i].icon = QStringLiteral(":/contextMenu/") + QLatin1String(icons[i]);
        m_items[i].enabled = i == FullScreen;
    }
    // Same rule for BindEntry; these items get no icon and stay disabled until prepareBind.
    const char *bindTexts[BindEntryCount] = {
        QT_TRANSLATE_NOOP("LiveMenuModel", "Stop Current Play"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Stop All Play"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Cancel Bind"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Cancel All Bind"),
        QT_TRANSLATE_NOOP("LiveMenuModel", "Change Stream")
    };
    for (int i = 0; i < BindEntryCount; ++i)
        m_bind[i].text = tr(bindTexts[i]);
}

void LiveMenuModel::prepareBind(bool anyPlays, bool anyBindings, const BindWindow &w)
{
    m_bind[BindStopAll].enabled = anyPlays;
    m_bind[BindCancelAll].enabled = anyBindings;
    m_bind[BindCancel].enabled = w.hasBindings;
    m_bind[BindStopCurrent].enabled = w.plays;
    m_bind[BindChangeStream].enabled = w.plays;
    // A stream other than 0 or 1 leaves the previous text in place.
    if (w.stream == 0)
        m_bind[BindChangeStream].text = tr("Change to Sub Stream");
    else if (w.stream == 1)
        m_bind[BindChangeStream].text = tr("Change to Main Stream");
}

void LiveMenuModel::prepare(bool anyPlays, const Window &w, bool fullScreen)
{
    auto icon = [](const char *name) { return QStringLiteral(":/contextMenu/") + QLatin1String(name); };
    m_items[StopAll].enabled = anyPlays;
    m_items[FullScreen].enabled = true;
    m_items[FullScreen].text = fullScreen ? tr("Quit Fullscreen") : tr("Fullscreen");
    m_items[FullScreen].icon = fullScreen ? icon("quitfullscreen") : icon("fullscreen");

    const bool plays = w.exists && (w.live || w.replay);
    if (!plays) {
        // Relies on the enum order: StopCurrent to Talkback covers everything except StopAll and
        // FullScreen, which were set above.
        for (int e = StopCurrent; e <= Talkback; ++e)
            m_items[e].enabled = false;
        m_items[InstantReplay].icon = icon("playback");
        m_items[Record].icon = icon("record");
        m_items[Talkback].icon = icon("talkback");
        m_items[Ptz].icon = icon("cloud");
        m_items[StopCurrent].icon = icon("stopcur");
        return;
    }
    m_items[InstantReplay].text = w.replay ? tr("Close Playback") : tr("Instant replay");
    m_items[InstantReplay].icon = w.replay ? icon("playback_select") : icon("playback");
    m_items[Zoom].text = w.digitalZoom ? tr("Close Electronic Amplification")
                                       : tr("Open Electronic Amplification");
    m_items[Zoom].icon = w.digitalZoom ? icon("electronic_select") : icon("electronic");
    // A replay offers just capture, zoom and its own closing; the icons of record and PTZ go back
    // to plain in case live video last left them selected.
    if (w.replay) {
        for (Entry e : {StopCurrent, SwitchStream, Record, Ptz, Talkback})
            m_items[e].enabled = false;
        for (Entry e : {Capture, InstantReplay, Zoom})
            m_items[e].enabled = true;
        m_items[Record].icon = icon("record");
        m_items[Ptz].icon = icon("cloud");
        m_items[StopCurrent].icon = icon("stopcur");
        return;
    }
    for (int e = StopCurrent; e <= Talkback; ++e)
        m_items[e].enabled = true;
    // An unknown stream is treated like stream 0 and offers the sub stream. With streamKnown set
    // but shownStream at -1, neither branch runs and the old text stays.
    if (!w.streamKnown || w.shownStream == 0)
        m_items[SwitchStream].text = tr("Switch to Sub Stream");
    else if (w.shownStream == 1)
        m_items[SwitchStream].text = tr("Switch to Main Stream");
    // Texts name the action a click would take while icons show the present state: a recording
    // window gets "Close Record" with record_select.
    m_items[Record].text = w.recording ? tr("Close Record") : tr("Open Record");
    m_items[Record].icon = w.recording ? icon("record_select") : icon("record");
    m_items[Ptz].text = w.ptzOpen ? tr("Close Platform") : tr("Open Platform");
    m_items[Ptz].icon = w.ptzOpen ? icon("cloud_select") : icon("cloud");
    m_items[Talkback].text = w.talking ? tr("Close Talkback") : tr("Open Talkback");
    m_items[Talkback].icon = w.talking ? icon("talkback_select") : icon("talkback");
}
