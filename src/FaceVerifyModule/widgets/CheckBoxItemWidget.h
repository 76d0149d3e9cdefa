#pragma once

#include "FaceServerDevice.h"
#include "VerifyServerInfo.h"

#include <QWidget>

class QCheckBox;

// The first cell of a binding row: the row's number in a check box, and the
// binding and channel record the row stands for.
class CheckBoxItemWidget : public QWidget
{
    Q_OBJECT

public:
    CheckBoxItemWidget(int number, const VerifyChannelInfo &binding, const FaceServerDevice &record,
                       QWidget *parent = nullptr);

    VerifyChannelInfo &binding() { return m_binding; }
    const VerifyChannelInfo &binding() const { return m_binding; }
    const FaceServerDevice &record() const { return m_record; }
    void setNumber(int number);
    bool isChecked() const;
    void setChecked(bool checked);
    QCheckBox *box() const { return m_box; }

signals:
    void signalHeaderCheckState(int state);

private:
    VerifyChannelInfo m_binding;
    FaceServerDevice m_record;
    QCheckBox *m_box = nullptr;
};
