// Completes the hits of a comparison from the comparison-target store and
// records every hit there: a hit without name or library picture takes them
// from the store's first named row of its target; stored rows without a name
// are rewritten from a hit that has one (a hit without a name never blanks
// them); a target the store does not know loses its old pictures in the
// store folder. Every hit with a target id adds a row.
#pragma once

#include "VerifyAlarmInfo.h"

#include <QString>

#include <functional>

class SqlCompareDatabase;

class FaceTargetCompletion
{
public:
    using StoreFolder = std::function<QString()>;

    FaceTargetCompletion(SqlCompareDatabase *store, StoreFolder storeFolder);

    void complete(VerifyAlarmInfo &record) const;
    void complete(VerifyAlarmInfo::VerifyPersonInfo &hit) const;

private:
    SqlCompareDatabase *m_store;
    StoreFolder m_storeFolder;
};
