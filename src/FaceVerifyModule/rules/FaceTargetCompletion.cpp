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
        // Only the first stored row counts; the target may have thousands.
        FaceTargetInfo first;
        if (m_store->firstCompareTarget(Utf8Text::read(hit.toTarget().szTargetId), &first)) {
            if (first.szName[0] != '\0') {
                hit.name = Utf8Text::read(first.szName);
                hit.address = Utf8Text::read(first.szAddress);
                hit.picturePath = Utf8Text::read(first.szTargetPath);
            } else {
                m_store->updateCompareTarget(hit.toTarget());
            }
        } else if (m_storeFolder) {
            TargetPictureFiles::remove(m_storeFolder(), hit.targetId);
        }
    }
    if (!hit.targetId.isEmpty())
        m_store->addCompareTarget(hit.toTarget());
}
