/*
 * Saves custom splits in an order that protects saved views: ask first, replace the splits, and
 * delete the views using them only once the new splits are stored. A failed write therefore leaves
 * the views alone.
 */
#include "CustomSplitSaver.h"

#include "CustomSplitStorage.h"

CustomSplitSaver::Result CustomSplitSaver::save(CustomSplitStorage &storage,
                                                const QList<WndSplit> &splits,
                                                const Confirm &confirm, QString *error)
{
    const QList<int> views = storage.viewsUsingCustomSplit();
    if (!views.isEmpty()) {
        const QString question =
            tr("%n saved view(s) use a custom split and will be deleted. Save anyway?", nullptr,
               views.size());
        // Asked only when views would be lost. A missing confirm callback counts as a refusal.
        if (!confirm || !confirm(question))
            return Result::Cancelled;
    }
    QString why;
    if (!storage.replaceSplits(splits, &why)) {
        if (error)
            *error = tr("The custom splits could not be saved; the previous ones are kept. %1").arg(why);
        return Result::Failed;
    }
    // Uses the list read before the write, so exactly the views counted in the question are
    // deleted. A failure here does not undo the stored splits.
    if (!views.isEmpty() && !storage.deleteViews(views, &why)) {
        if (error)
            *error = tr("The custom splits were saved, but the views using them could not be deleted. %1")
                         .arg(why);
        return Result::Failed;
    }
    return Result::Saved;
}
