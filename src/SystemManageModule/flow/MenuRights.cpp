/*
 * Decides which menu rights an account may be given under its role. bitOf() turns a menu value
 * into its bit, treeMask() joins the bits of the offered items, and the checks compare them with
 * the role's word. An unbounded account passes every check; a bounded one needs a role word other
 * than 0 first.
 */
#include "MenuRights.h"

#include "UserDBInfo.h"

#include <QtGlobal>

const QVector<MenuRights::Item> &MenuRights::treeItems()
{
    // "TvWall" and "DeviceShow" carry a bit but open nothing: no item.
    static const QVector<Item> items = {
        {MenuRightPreview, QT_TRANSLATE_NOOP("PermissionTree", "Preview")},
        {MenuRightPlayback, QT_TRANSLATE_NOOP("PermissionTree", "Playback")},
        {MenuRightAlarmManage, QT_TRANSLATE_NOOP("PermissionTree", "AlarmManage")},
        {MenuRightLogSearch, QT_TRANSLATE_NOOP("PermissionTree", "LogSearch")},
        {MenuRightEmap, QT_TRANSLATE_NOOP("PermissionTree", "Emap")},
        {MenuRightDeviceConfig, QT_TRANSLATE_NOOP("PermissionTree", "DeviceConfig")},
        {MenuRightPlanConfig, QT_TRANSLATE_NOOP("PermissionTree", "PlanConfig")},
        {MenuRightUserManage, QT_TRANSLATE_NOOP("PermissionTree", "UserManage")},
        {MenuRightVideoDownload, QT_TRANSLATE_NOOP("PermissionTree", "VideoDownload")}};
    return items;
}

int MenuRights::treeMask()
{
    int mask = 0;
    for (const Item &item : treeItems())
        mask |= bitOf(item.value);
    return mask;
}

int MenuRights::bitOf(int value)
{
    // Values outside the range give 0, so they add nothing to a mask.
    return value >= MenuRightPreview && value <= MenuRightVideoDownload ? menuRightBit(value) : 0;
}

MenuRights::Check MenuRights::click(bool bounded, int roleRight)
{
    return bounded && roleRight == 0 ? NeedsRole : Accepted;
}

MenuRights::Check MenuRights::checkItem(bool bounded, int roleRight, int value)
{
    if (click(bounded, roleRight) != Accepted)
        return NeedsRole;
    const int bit = bitOf(value);
    // Without the bit == 0 test the refusal of an unknown value would rest on the mask test alone.
    return bounded && (bit == 0 || (roleRight & bit) == 0) ? OverRole : Accepted;
}

MenuRights::Check MenuRights::checkAll(bool bounded, int roleRight)
{
    if (click(bounded, roleRight) != Accepted)
        return NeedsRole;
    // A test of bits: a word is never "large enough" by its size.
    const int mask = treeMask();
    // With a mask of binary 0111, a role word of 1011 is larger but shares only 0011 with it, so
    // the answer is OverRole.
    return bounded && (roleRight & mask) != mask ? OverRole : Accepted;
}
