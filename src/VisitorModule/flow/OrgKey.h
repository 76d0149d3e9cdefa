#ifndef ORGKEY_H
#define ORGKEY_H

#include <QString>

// The key an organisation node carries in the organisation tree and in the
// person editor's organisation menus: parent id, organisation id and the kind
// digit ("0" for an organisation). Ids are written with at least four digits
// and separated, so any id fits; keys live only in memory.
class OrgKey
{
public:
    enum { OrgKind = 0 };

    static QString make(int parentId, int orgId, int kind = OrgKind);
    // 0 for an empty or malformed key.
    static int orgId(const QString &key);
    static int parentId(const QString &key);
    // -1 for an empty or malformed key.
    static int kind(const QString &key);
};

#endif
