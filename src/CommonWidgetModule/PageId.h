#ifndef PAGEID_H
#define PAGEID_H

// The main window's pages, as the shell and the page modules that build them
// name them. The shell's page model carries these names as its own.
struct PageId
{
    enum Page {
        Home,
        Emap,
        Real1,
        Real2,
        Real3,
        Real4,
        EventCenter,
        PlayBack,
        EventPro,
        ConfigSet,
        ResManage,
        UserManage,
        BasicManage,
        SlaveManage,
        VersionManage,
        Profile,
        VistorSys,
        VerifyRealtime,
        VerifySystem,
        PageCount
    };
};

#endif
