#ifndef ACCOUNTNAMES_H
#define ACCOUNTNAMES_H

#include <QString>

// The characters a user or role name may not hold (they are also shell,
// path and SQL punctuation). Passwords may hold any character.
class AccountNames
{
public:
    static bool hasSpecialCharacters(const QString &text);
};

#endif
