#ifndef CONFIGKINDS_H
#define CONFIGKINDS_H

#include <QString>
#include <QStringList>
#include <QVector>

// The kinds of local data a configuration archive carries, in bit order, and
// the rules that tie their check boxes together.
class ConfigKinds
{
public:
    enum Kind { Devices, Groups, AlarmSub, EventPlan, TvWall, ViewPlan, AlarmEvent, User, Count };

    static quint32 mask(int kind) { return 1u << kind; }
    // The check box text ("devices", ..., "User").
    static QString boxText(int kind);
    // The same, as the operator reads it in the current language.
    static QString boxLabel(int kind);
    // The store file the kind travels in; empty for the groups, which ride
    // inside the device store.
    static QString entryName(int kind);
    // The kind whose entry is name, or -1.
    static int kindOfEntry(const QString &name);
    // The entries of a flag word, in bit order (bits 8 and up ignored).
    static QStringList entriesOf(quint32 flags);

    static quint32 flagsOf(const QVector<bool> &checked);

    // A click on box clicked that left it checked or not: the other boxes
    // follow (every kind but "User" brings devices and groups, alarm events
    // bring alarm subscriptions, dropping devices or groups drops what needs
    // them). enableDevices is set when "devices" is to be enabled again.
    static void applyClick(QVector<bool> &checked, int clicked, bool *enableDevices = nullptr);
};

#endif
