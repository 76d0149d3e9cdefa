#ifndef REASONBOX_H
#define REASONBOX_H

#include <QComboBox>

// A drop-down list of pass reasons whose pop-up opens as wide as its widest
// reason in the pop-up's own font, whatever margin the box's style keeps
// beside the field.
class ReasonBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

#endif
