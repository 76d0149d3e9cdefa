/*
 * Turns an editor's contents into a stored view, and changes or deletes stored ones. A save runs
 * checkEdit, builds the view record and its channel rows with PlanViewSaveRules, writes both
 * through the port and then brings the port's cached list into line. The cached list is also the
 * input for the checks and for choosing the next id, so it has to follow each successful write.
 * Failures come back as a Result, which message and caption turn into text for the operator.
 */
#include "PlanViewSaver.h"

#include "PlanViewPort.h"
#include "Utf8Text.h"

#include <QDateTime>

// Maps the outcome of the rules onto Result. Saved here means only that no check objected; nothing
// has been written at this point.
PlanViewSaver::Result PlanViewSaver::checkEdit(const Edit &edit)
{
    const QList<PlanViewDBInfo> cache = m_port->cachedViews();
    PlanViewPort *port = m_port;
    // Bindings are passed as a lookup by view id, which leaves it to the rules which stored views
    // get read.
    const auto stored = [port](int id) { return port->storedBindings(id); };
    switch (PlanViewSaveRules::check(edit, cache, stored)) {
    case PlanViewSaveRules::EmptyName: return EmptyName;
    case PlanViewSaveRules::RepeatName: return RepeatName;
    case PlanViewSaveRules::EmptyBind: return EmptyBind;
    case PlanViewSaveRules::Repeated: return Repeated;
    case PlanViewSaveRules::Ok: break;
    }
    return Saved;
}

PlanViewSaver::Result PlanViewSaver::saveNew(const Edit &edit, int *viewId)
{
    // The flag is forced on a copy, so the caller's modify value cannot influence how the name and
    // repeat checks treat the edit.
    Edit fresh = edit;
    fresh.modify = false;
    const Result checked = checkEdit(fresh);
    if (checked != Saved)
        return checked;
    PlanViewDBInfo view;
    view.id = 0;
    // The id is derived from the cached list, so addCachedView below must run before the next save
    // for this id to count as taken.
    view.planviewId = PlanViewSaveRules::nextViewId(m_port->cachedViews());
    view.name = edit.name;
    view.wndNum = edit.windowCount;
    view.switchFlag = 0;
    view.demo = edit.memo;
    view.cuspid = edit.customSplit;
    view.tvSN = 0;
    // With tvSN 0 the channels are stored as the editor numbers them: channel 5 stays 5.
    const QList<ChannelBindDBInfo> rows =
        PlanViewSaveRules::toStore(edit.bindings, edit.windowCount, edit.intervals, view.planviewId, 0, 0);
    if (!m_port->saveView(view.planviewId, view, rows))
        return StoreFailed;
    m_port->addCachedView(view);
    writeLog(tr("User %1 add new planview config(%2)!").arg(m_port->userName(), view.name));
    // A caller that does not need the id may pass null.
    if (viewId)
        *viewId = view.planviewId;
    return Saved;
}

PlanViewSaver::Result PlanViewSaver::saveModified(int viewId, const Edit &edit)
{
    Edit changed = edit;
    changed.modify = true;
    const Result checked = checkEdit(changed);
    if (checked != Saved)
        return checked;
    const QList<PlanViewDBInfo> cache = m_port->cachedViews();
    auto cached = std::find_if(cache.cbegin(), cache.cend(),
                               [viewId](const PlanViewDBInfo &v) { return v.planviewId == viewId; });
    if (cached == cache.cend())
        return ViewGone;
    // Starting from the cached record keeps the fields the editor does not supply, such as tvSN
    // and switchFlag.
    PlanViewDBInfo view = *cached;
    view.name = edit.name;
    view.wndNum = edit.windowCount;
    view.demo = edit.memo;
    view.cuspid = edit.customSplit;
    // A TV-wall view with a screen shown changes that screen only.
    const int screen = view.tvSN > 0 && edit.screenId > 0 ? edit.screenId : 0;
    // For a view with tvSN above 0 channels are stored counting from 0, so channel 5 is written as
    // 4; toEdit adds the 1 back.
    const QList<ChannelBindDBInfo> rows = PlanViewSaveRules::toStore(
        edit.bindings, edit.windowCount, edit.intervals, viewId, view.tvSN, screen);
    bool stored;
    if (screen > 0) {
        PlanViewScreenDBInfo layout;
        layout.vscreenId = screen;
        layout.wndNum = edit.windowCount;
        // Nine windows in a square split give 3 rows and 3 columns; a count that is not square
        // gives 1 for both.
        layout.row = layout.col = PlanViewSaveRules::gridSide(edit.windowCount);
        layout.cuspid = edit.customSplit;
        stored = m_port->saveScreenOfView(view, layout, rows);
    } else {
        stored = m_port->saveView(viewId, view, rows);
    }
    if (!stored)
        return StoreFailed;
    m_port->updateCachedView(viewId, view);
    writeLog(tr("User %1 modify the planview config(%2)!").arg(m_port->userName(), view.name));
    return Saved;
}

bool PlanViewSaver::remove(int viewId)
{
    // The name is looked up before the removal because the log line needs it after the cached
    // entry has gone. It stays empty for an id that is not cached.
    QString name;
    for (const PlanViewDBInfo &v : m_port->cachedViews())
        if (v.planviewId == viewId)
            name = v.name;
    if (!m_port->removeView(viewId))
        return false;
    m_port->removeCachedView(viewId);
    writeLog(tr("User %1 delete the planview config(%2)!").arg(m_port->userName(), name));
    return true;
}

// Stamps the row with the local time and the port's current user. Nothing is returned, so a log
// row that fails to be written does not alter the result of the save or removal.
void PlanViewSaver::writeLog(const QString &text)
{
    LogDBInfo log;
    log.type = LogTypePlanConfig;
    Utf8Text::copy(log.alarmtime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    Utf8Text::copy(log.user, m_port->userName());
    Utf8Text::copy(log.log, text);
    m_port->addOperationLog(log);
}

QString PlanViewSaver::message(Result result)
{
    switch (result) {
    case EmptyName: return tr("The planview name is empty,\n please input again !");
    case RepeatName: return tr("The planview name already exists,\n please input again !");
    case EmptyBind: return tr("The planview does not bind any data !");
    case Repeated: return tr("This planview is repeated !");
    case StoreFailed: return tr("The planview could not be stored, nothing was changed!");
    case ViewGone: return tr("The planview no longer exists!");
    case Saved: break;
    }
    return QString();
}

// StoreFailed and ViewGone have a message but no caption, so an empty caption must not be read as
// success.
QString PlanViewSaver::caption(Result result)
{
    switch (result) {
    case EmptyName: return tr("Empty planview name");
    case RepeatName: return tr("Repeat planview name");
    case EmptyBind: return tr("Empty bind data");
    case Repeated: return tr("Planview repeat");
    case StoreFailed:
    case ViewGone:
    case Saved: break;
    }
    return QString();
}
