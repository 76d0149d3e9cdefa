#ifndef PARAMETERROWRULES_H
#define PARAMETERROWRULES_H

#include <QCoreApplication>
#include <QList>
#include <QString>

// Whether the parameter rows of a subscription can be saved: every row has a
// type, and no two rows have the same one (the later would replace the
// earlier). The refusal names the rows by their numbers.
class ParameterRowRules
{
    Q_DECLARE_TR_FUNCTIONS(ParameterRowRules)
public:
    // types: the rows' alarm types in row order, -1 for "Please select".
    // Empty when the rows can be saved.
    static QString refusal(const QList<int> &types);
};

#endif
