/*
 * Keeps one closing time per device: release sets it, closeDue acts on it and nextCloseMs finds
 * the earliest.
 */
#include "DoorRelease.h"

#include "VisitorDeskPort.h"

void DoorRelease::release(int deviceId, qint64 nowMs)
{
    m_port.switchOutput(deviceId, Output, true);
    // Overwrites an earlier time: releases at 1000 and 2500 move the closing from 3000 to 4500.
    m_closeAt[deviceId] = nowMs + OpenMs;
}

void DoorRelease::closeDue(qint64 nowMs)
{
    for (auto it = m_closeAt.begin(); it != m_closeAt.end();) {
        if (it.value() <= nowMs) {
            m_port.switchOutput(it.key(), Output, false);
            // erase returns the following entry, so only the other branch steps on.
            it = m_closeAt.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 DoorRelease::nextCloseMs() const
{
    qint64 next = -1;
    for (qint64 at : m_closeAt) {
        if (next < 0 || at < next)
            next = at;
    }
    return next;
}
