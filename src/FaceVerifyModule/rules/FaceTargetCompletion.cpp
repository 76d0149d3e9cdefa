#include "FaceTargetCompletion.h"

#include "SqlCompareDatabase.h"
#include "TargetPictureFiles.h"
#include "Utf8Text.h"

FaceTargetCompletion::FaceTargetCompletion(SqlCompareDatabase *store, StoreFolder storeFolder)
    : m_store(store), m_storeFolder(std::move(storeFolder))
{
}

void FaceTargetCompletion::complete(VerifyAlarmInfo &record) const
{
    for (VerifyAlarmInfo::VerifyPersonInfo &hit : record.hits)
        complete(hit);
}

void FaceTargetCompletion::complete(VerifyAlarmInfo::VerifyPersonInfo &hit) const
{
    if (!m_store)
        return;
    // An empty id would match every row, and so another person's name.
    if (!hit.targetId.isEmpty() && (hit.picturePath.isEmpty() || hit.name.isEmpty())) {
        const QString id = Utf8Text::read(hit.toTarget().szTargetId);
        // Only the first stored row with a name counts; the target may have
        // thousands. Rows of hits that came without a name name nobody.
        FaceTargetInfo first;
        if (m_store->firstNamedCompareTarget(id, &first)) {
            hit.name = Utf8Text::read(first.szName);
            hit.address = Utf8Text::read(first.szAddress);
            hit.picturePath = Utf8Text::read(first.szTargetPath);
        } else if (m_store->firstCompareTarget(id, &first)) {
            // A hit without a name has nothing to give the stored rows.
            if (!hit.name.isEmpty())
                m_store->updateCompareTarget(hit.toTarget());
        } else if (m_storeFolder) {
            TargetPictureFiles::remove(m_storeFolder(), hit.targetId);
        }
    }
    if (!hit.targetId.isEmpty())
        m_store->addCompareTarget(hit.toTarget());
}
