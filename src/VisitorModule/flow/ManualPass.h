#ifndef MANUALPASS_H
#define MANUALPASS_H

#include <QMetaType>
#include <QString>

// What the operator typed when letting a visitor through by hand: the pass
// reason of the dialog's list, the memo of a visitor the operator
// recognised, or the details of a visitor from outside.
struct ManualPass
{
    enum Reason { Unstated, OperatorRecognised, OutsideVisitor };

    int reason = Unstated;
    QString memo;
    QString visitor;
    QString employee;
    int credential = 0;  // index in the credential list: ID card, passport, licence
    QString number;
    QString company;
    QString visitReason;
};

Q_DECLARE_METATYPE(ManualPass)

#endif
