// Named fields of a broadcast notice, common to every family. A view reads
// the notice it is given and never outlives the listener's reference.
#pragma once

#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"

class NoticeView
{
public:
    explicit NoticeView(const DEVICENOTICE &notice) : m_n(notice) {}

    int code() const { return m_n.code; }
    int result() const { return m_n.result; }
    bool succeeded() const { return m_n.result == 1; }
    // The device id; ok tells whether the text was a number.
    int deviceId(bool *ok = nullptr) const { return m_n.deviceId.trimmed().toInt(ok); }
    QString deviceText() const { return m_n.deviceId; }
    // The same notice read through its family's view.
    template <class View> View as() const { return View(m_n); }

protected:
    const DEVICENOTICE &m_n;
};
