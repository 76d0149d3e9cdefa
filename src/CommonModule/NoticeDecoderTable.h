// From answer code to the decoder that fills its notice, and to the rule of
// whether the answer path frees the record's block.
//
// Each family (live, devices, records, PTZ, talk-back, alarms, face servers,
// decoders) adds its codes; a code without an entry becomes a notice with
// code 0 that is never broadcast. The same release rule serves the dispatcher
// (after the broadcast) and the shutdown, which drops queued records unseen.
#pragma once

#include "LogicMdl.h"

#include <QHash>

class DEVICENOTICE;
class NoticeRoad;

class NoticeDecoderTable
{
public:
    enum Outcome { Broadcast, Silent };
    typedef Outcome (*Decode)(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road);
    // True when the answer path frees m.data; bridge is the bridge's own
    // requester value.
    typedef bool (*Releases)(const LogicMessage &m, intptr_t bridge);

    struct Entry
    {
        Decode decode = nullptr;
        Releases releases = nullptr;
    };

    void add(int code, Decode decode, Releases releases = nullptr);
    // nullptr for a code no family knows.
    const Entry *find(int code) const;
    // True when the answer path frees this record's block.
    bool releasesBlock(const LogicMessage &m, intptr_t bridge) const;

    // The table of every family, built once.
    static const NoticeDecoderTable &standard();

    // The start most answers share: sub-code = code, result = value1 + 1
    // (1 means success); deviceAnswer adds the device id of text1.
    static void answer(DEVICENOTICE &n, const LogicMessage &m);
    static void deviceAnswer(DEVICENOTICE &n, const LogicMessage &m);

    // Release rule of answers that hand back a block in every case.
    static bool always(const LogicMessage &, intptr_t) { return true; }

private:
    QHash<int, Entry> m_entries;
};
