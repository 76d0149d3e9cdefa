#ifndef MENURIGHTS_H
#define MENURIGHTS_H

#include <QVector>

// The menu rights an editor offers as check boxes, and what a check in a
// user's tree may grant: never more than the chosen role holds.
class MenuRights
{
public:
    struct Item
    {
        int value;         // a MenuRight
        const char *name;  // untranslated; the tree translates it
    };

    // The nine rights that have an item, in the order the tree shows them.
    static const QVector<Item> &treeItems();
    // The union of their bits.
    static int treeMask();
    // The bit of a menu right value; 0 for a value outside the word.
    static int bitOf(int value);

    enum Check { Accepted, NeedsRole, OverRole };
    // A user's tree (bounded by the role word) or a role's (unbounded).
    // Any click in a bounded tree needs a role first.
    static Check click(bool bounded, int roleRight);
    // Checking one right, or the root (every right of the tree) at once.
    static Check checkItem(bool bounded, int roleRight, int value);
    static Check checkAll(bool bounded, int roleRight);
};

#endif
