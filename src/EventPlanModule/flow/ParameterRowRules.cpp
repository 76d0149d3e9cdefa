/*
 * Sorts the row numbers by alarm type, reporting unset rows first and shared types only when none
 * is unset.
 */
#include "ParameterRowRules.h"

#include <QMap>
#include <QStringList>

QString ParameterRowRules::refusal(const QList<int> &types)
{
    QStringList unset;
    QMap<int, QStringList> rowsOfType;
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i) < 0)
            unset.append(QString::number(i + 1));
        else
            rowsOfType[types.at(i)].append(QString::number(i + 1));
    }
    if (!unset.isEmpty())
        return tr("Please choose an alarm type in row %1!").arg(unset.join(QStringLiteral(", ")));
    // QMap runs through its keys in ascending order, so the lowest shared type is reported alone:
    // types 5, 3, 5, 3 name rows 2, 4.
    for (const QStringList &rows : qAsConst(rowsOfType))
        if (rows.size() > 1)
            return tr("Rows %1 choose the same alarm type, keep only one of them!").arg(rows.join(QStringLiteral(", ")));
    return QString();
}
