#pragma once

#include "PlanViewSaveRules.h"

#include <QCoreApplication>

class PlanViewPort;

// Stores, changes and deletes views through the port: checks first, then one
// store transaction; the cache and the operation log follow only a write that
// landed.
class PlanViewSaver
{
    Q_DECLARE_TR_FUNCTIONS(PlanViewSaver)
public:
    enum Result { Saved, EmptyName, RepeatName, EmptyBind, Repeated, StoreFailed, ViewGone };

    struct Edit : PlanViewSaveRules::Edit
    {
        QString memo;
        int customSplit = 0;
        int screenId = 0; // the virtual screen shown, 0 for none
    };

    explicit PlanViewSaver(PlanViewPort *port) : m_port(port) {}

    // The new view's id in *viewId when Saved.
    Result saveNew(const Edit &edit, int *viewId);
    Result saveModified(int viewId, const Edit &edit);
    // Log row, then the store, then the cache; false when the store refused.
    bool remove(int viewId);

    // The message the operator gets for a result (empty for Saved), and the
    // caption of its box (empty where the box's own "Notice" fits).
    static QString message(Result result);
    static QString caption(Result result);

private:
    Result checkEdit(const Edit &edit);
    void writeLog(const QString &text);

    PlanViewPort *m_port;
};
