#pragma once

#include <QLineEdit>

// A line edit under an input mask of digit groups ("000.000.000.000"): a
// click into it while it holds no digit puts the cursor at its start, so
// that what is typed next lands in the first group. Left alone, the click
// puts the cursor where it fell, past the dots, where no digit goes.
class AddressEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AddressEdit(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
