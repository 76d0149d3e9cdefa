/*
 * Ties each kind of configuration data to its label and store file, and keeps a set of check boxes
 * consistent. One table indexed by kind feeds the lookups, so its rows must stay in the order of
 * Kind. Nothing here holds state: a dialog passes its ticks through applyClick() after a click and
 * turns them into a flag word with flagsOf().
 */
#include "ConfigKinds.h"

#include <QCoreApplication>

namespace {
struct KindRow
{
    const char *box;
    const char *entry;
};

// The box texts are the archive's own words; the operator reads them translated.
const KindRow kRows[ConfigKinds::Count] = {
    {QT_TRANSLATE_NOOP("ConfigKinds", "devices"), "db_device.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "groups"), ""},
    {QT_TRANSLATE_NOOP("ConfigKinds", "alarmsub"), "db_subscribe.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "eventplan"), "db_eventplan.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "tvwall"), "db_tvwall.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "viewplan"), "db_viewplan.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "alarmevent"), "db_alarm.db"},
    {QT_TRANSLATE_NOOP("ConfigKinds", "User"), "db_log.db"},
};
} // namespace

QString ConfigKinds::boxText(int kind)
{
    return kind >= 0 && kind < Count ? QString::fromLatin1(kRows[kind].box) : QString();
}

QString ConfigKinds::boxLabel(int kind)
{
    return kind >= 0 && kind < Count ? QCoreApplication::translate("ConfigKinds", kRows[kind].box) : QString();
}

QString ConfigKinds::entryName(int kind)
{
    return kind >= 0 && kind < Count ? QString::fromLatin1(kRows[kind].entry) : QString();
}

int ConfigKinds::kindOfEntry(const QString &name)
{
    for (int k = 0; k < Count; ++k) {
        // An empty name matches no kind, even one whose table entry is empty.
        if (!name.isEmpty() && name == entryName(k))
            return k;
    }
    return -1;
}

QStringList ConfigKinds::entriesOf(quint32 flags)
{
    QStringList names;
    for (int k = 0; k < Count; ++k) {
        if ((flags & mask(k)) && !entryName(k).isEmpty())
            names << entryName(k);
    }
    return names;
}

// A list shorter than Count leaves the missing kinds out, and entries past Count are ignored;
// ticks {true, false, true} give 1 + 4 = 5.
quint32 ConfigKinds::flagsOf(const QVector<bool> &checked)
{
    quint32 flags = 0;
    for (int k = 0; k < Count && k < checked.size(); ++k) {
        if (checked.at(k))
            flags |= mask(k);
    }
    return flags;
}

// checked holds the state after the click. From an empty set, ticking AlarmEvent adds Devices,
// Groups and AlarmSub, which as flags is 1 + 2 + 4 + 64 = 71.
void ConfigKinds::applyClick(QVector<bool> &checked, int clicked, bool *enableDevices)
{
    if (enableDevices)
        *enableDevices = false;
    checked.resize(Count);
    if (clicked < 0 || clicked >= Count)
        return;
    const bool on = checked.at(clicked);
    if (clicked == Devices && !on)
        checked.fill(false);
    if (clicked != Devices && on && clicked != User) {
        checked[Devices] = true;
        checked[Groups] = true;
    }
    // The loop runs to the last kind, so User goes too, while Devices stays as it was.
    if (clicked == Groups && !on) {
        for (int k = AlarmSub; k < Count; ++k)
            checked[k] = false;
    }
    if (clicked == AlarmSub && on)
        checked[Groups] = true;
    if (clicked == AlarmEvent && on) {
        checked[Groups] = true;
        checked[AlarmSub] = true;
    }
    if (!checked.contains(true) && clicked != User) {
        checked[Devices] = false;
        if (enableDevices)
            *enableDevices = true;
    }
}
