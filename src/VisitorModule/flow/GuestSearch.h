#ifndef GUESTSEARCH_H
#define GUESTSEARCH_H

#include "PersonDBInfo.h"

#include <QCoreApplication>
#include <QString>

// The guest page's "Advanced Search": the guests, under any organisation or
// none, whose name and credential number contain what was typed and whose
// gender begins with it (any letter case). Empty fields match everyone.
class GuestSearch
{
    Q_DECLARE_TR_FUNCTIONS(GuestTable)
public:
    QString name;
    QString gender;
    QString id;

    bool matches(const PersonDBInfo &person) const;
};

#endif
