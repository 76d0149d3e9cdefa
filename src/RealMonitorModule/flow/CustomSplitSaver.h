// Saving the nine custom split templates. Saved views laid out with a custom
// split no longer match the new templates and are deleted, but only after
// the operator agreed; the templates are written in one transaction.
#pragma once

#include "WndSplit.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class CustomSplitStorage;

class CustomSplitSaver
{
    Q_DECLARE_TR_FUNCTIONS(CustomSplitSaver)
public:
    enum class Result { Saved, Cancelled, Failed };

    // confirm receives the question and returns true to go on.
    using Confirm = std::function<bool(const QString &question)>;

    static Result save(CustomSplitStorage &storage, const QList<WndSplit> &splits,
                       const Confirm &confirm, QString *error);
};
