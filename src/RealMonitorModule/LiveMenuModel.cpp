/*
 * Holds text, icon and enabled flag of each context menu entry in an array indexed by the Entry
 * enum. The constructor sets the starting values, and prepare() then adjusts them to one window's
 * state, in three cases: nothing plays, a replay runs, or live video runs. Items persist between
 * calls, so an entry that a case does not touch keeps what an earlier call gave it.
 */
#include "LiveMenuModel.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    // The texts are looked up under the RealTimeScreen context; one without a translation comes
    // back unchanged.
    return QCoreApplication::translate("RealTimeScreen", text);
}
}

LiveMenuModel::LiveMenuModel()
{
    const char *texts[EntryCount] = {"Stop All Play", "Stop Current Play", "Switch to Main Stream",
                                     "Capture", "Record", "Instant replay", "Open Platform ",
                                     "Open Electronic Amplification ", "Open Talkback",
                                     "Full Screen"};
    const char *icons[EntryCount] = {"stopall", "stopcur", "switch", "capture", "record",
                                     "playback", "cloud", "electronic", "talkback", "fullscreen"};
    // Both arrays are read by Entry value, so their order must follow the enum. Until prepare()
    // runs, only FullScreen is enabled.
    for (int i = 0; i < EntryCount; ++i) {
        m_items[i].text = tr(texts[i]);
        m_items[i].icon = QStringLiteral(":/contextMenu/") + QLatin1String(icons[i]);
        m_items[i].enabled = i == FullScreen;
    }
}

void LiveMenuModel::prepare(bool anyPlays, const Window &w, bool fullScreen)
{
    auto icon = [](const char *name) { return QStringLiteral(":/contextMenu/") + QLatin1String(name); };
    // Depends on all windows together, so it can be enabled even when the given window plays
    // nothing.
    m_items[StopAll].enabled = anyPlays;
    m_items[FullScreen].enabled = true;
    m_items[FullScreen].text = fullScreen ? tr("Quit Fullscreen") : tr("Fullscreen");
    m_items[FullScreen].icon = fullScreen ? icon("quitfullscreen") : icon("fullscreen");

    const bool plays = w.exists && (w.live || w.replay);
    if (!plays) {
        // Runs over the enum values from StopCurrent to Talkback, so an entry added between them
        // is switched here too.
        for (int e = StopCurrent; e <= Talkback; ++e)
            m_items[e].enabled = false;
        // The icons return to their unselected form, as an earlier call may have left a selected
        // one.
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
    // Replay is tested before live, so a window with both flags set gets the replay menu, where
    // only capture, closing the replay and zoom are possible.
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
    // An unknown stream is treated like stream 0 and offers the sub stream; stream 1 offers the
    // main one. For another known value the text stays as it was.
    if (!w.streamKnown || w.shownStream == 0)
        m_items[SwitchStream].text = tr("Switch to Sub Stream");
    else if (w.shownStream == 1)
        m_items[SwitchStream].text = tr("Switch to Main Stream");
    m_items[Record].text = w.recording ? tr("Close Record") : tr("Open Record");
    m_items[Record].icon = w.recording ? icon("record_select") : icon("record");
    m_items[Ptz].text = w.ptzOpen ? tr("Close Platform") : tr("Open Platform");
    m_items[Ptz].icon = w.ptzOpen ? icon("cloud_select") : icon("cloud");
    m_items[Talkback].text = w.talking ? tr("Close Talkback") : tr("Open Talkback");
    m_items[Talkback].icon = w.talking ? icon("talkback_select") : icon("talkback");
}
