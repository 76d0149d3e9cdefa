#ifndef MAPITEMKEYS_H
#define MAPITEMKEYS_H

// Item data keys every item of a map scene carries, and the kinds under Kind.
struct MapItemKeys
{
    enum Key {
        Id = 0,      // map id (picture, hot zone) or the placed channel's id
        Kind = 1,
        Second = 2,  // parent map (picture, hot zone) or device id (icon)
        Channel = 3, // icon only
        Label = 999
    };
    enum ItemKind { MapKind = 1, DeviceKind = 3 };
};

#endif
