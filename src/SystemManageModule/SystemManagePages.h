#ifndef SYSTEMMANAGEPAGES_H
#define SYSTEMMANAGEPAGES_H

#include <QStringList>

#include <functional>

class PageRegistry;
class SubStationLookup;

// What this module gives the shell: its pages and the record types its
// signals carry.
class SystemManagePages
{
public:
    // languages gives the names of the shell's language list for the
    // system set-up page.
    static void registerWith(PageRegistry &pages, std::function<QStringList()> languages = {});

    // The sub-stations' manager (made, and its file loaded, on the first
    // call) as the lookup the earlier page modules read.
    static SubStationLookup *subStations();
    // The device directory removed a device: the related channels of its
    // channels 1 to channelCount go.
    static void removeDeviceChannels(int deviceId, int channelCount);
};

#endif
