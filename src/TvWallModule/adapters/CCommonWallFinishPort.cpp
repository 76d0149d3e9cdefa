/*
 * Carries out the closing steps of a wall setup: sending the matrix to its master, reloading the
 * cached views and bindings, clearing push tasks and announcing the change. The answer to a matrix
 * comes later as a notice; a failure is passed on through matrixRefused, while a success is only
 * logged.
 */
#include "CCommonWallFinishPort.h"

#include "CCommon.h"
#include "ChannelBindCache.h"
#include "DEVICENOTICE.h"
#include "DecoderNoticeView.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"
#include "PageRegistry.h"
#include "PlanViewCache.h"
#include "TvWallPushLinks.h"
#include "ViewChanges.h"
#include "VirtualMatrixRecord.h"

#include <QDebug>

#include <cstring>

CCommonWallFinishPort::CCommonWallFinishPort(QObject *parent)
    : QObject(parent)
{
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &CCommonWallFinishPort::onNotice);
}

void CCommonWallFinishPort::sendMatrix(int masterId, std::unique_ptr<VirtualMatrixRecord> matrix)
{
    qDebug() << "1111 TvWallWizard::synchVirtualScreenToNvd---- screens" << matrix->usedEntries();
    // The answer path frees the record with FreeBlock.
    void *block = LogicBlock::AllocBlock(sizeof(VirtualMatrixRecord));
    if (!block) {
        // Nothing was sent, so no answer will come; the failure is reported here with result 0.
        emit matrixRefused(masterId, 0);
        return;
    }
    // A byte copy, so the record must not gain members that own memory. The original is still
    // freed by its unique_ptr.
    std::memcpy(block, matrix.get(), sizeof(VirtualMatrixRecord));
    CCommon::instance()->SetVirtualMatrix(0, block, QString::number(masterId), reinterpret_cast<intptr_t>(this), 0);
}

void CCommonWallFinishPort::reloadViews()
{
    PlanViewCache::instance()->load();
    ChannelBindCache::instance()->load();
}

void CCommonWallFinishPort::clearPushTasks()
{
    TvWallPushLinks::instance()->clearTvWallPushTasks();
}

void CCommonWallFinishPort::wallsChanged()
{
    qDebug() << "5555 TvWallNavigationWidget::signalFinish";
    emit PageRegistry::instance().viewChanges()->wallsChanged();
}

void CCommonWallFinishPort::onNotice(void *notice)
{
    auto *n = static_cast<DEVICENOTICE *>(notice);
    if (!n)
        return;
    // Held until after the emit because the view refers to the notice. A return added in between
    // would have to release it too.
    n->AddRef();
    const DecoderNoticeView view(*n);
    // Notices for other requesters arrive here as well; code and requester together pick out this
    // port's own answers.
    if (view.code() == LogicCode::SetVirtualMatrix && view.isFor(this)) {
        qDebug() << "2222 TvWallWizard::onSlotReceiveNoticeFunc----LOT_Decode_SetVirtualMatrix----"
                 << view.deviceText() << view.result();
        if (!view.succeeded())
            emit matrixRefused(view.deviceId(), view.result());
    }
    n->Release();
}
