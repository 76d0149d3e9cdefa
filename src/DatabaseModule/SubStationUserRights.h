#ifndef SUBSTATIONUSERRIGHTS_H
#define SUBSTATIONUSERRIGHTS_H

// The 32-byte rights block of a sub-station user: byte n stands for the item
// at position n of the rights tree in display order (0 the root), granted
// when it holds 'R'. Shown read-only; never sent to the back end.
struct SubStationUserRights
{
    enum {
        Bytes = 32,
        Granted = 'R',
        Preview = 1,
        PlayBack = 2,
        AlarmManage = 3,
        LogFind = 4,
        Remote = 5,
        Count = 6    // root included
    };

    static bool isGranted(const char (&block)[Bytes], int position)
    {
        return position > 0 && position < Bytes && block[position] == Granted;
    }
};

#endif
