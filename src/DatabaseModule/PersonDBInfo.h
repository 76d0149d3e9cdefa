#ifndef PERSONDBINFO_H
#define PERSONDBINFO_H

#include <QString>
#include <cstring>

// One organisation of the person library (row of orgtable).
struct OrgInfo
{
    int orgId;
    int parentId;  // 0 for a top-level organisation
    QString name;

    OrgInfo() : orgId(0), parentId(0) {}
    OrgInfo(int org, int parent, const QString &n) : orgId(org), parentId(parent), name(n) {}
};

// One guest (org = its organisation) or black-list person (org = -1).
struct PersonDBInfo
{
    enum { FeatureBytes = 16384, FeatureWords = FeatureBytes / 4 };
    enum { BlackListOrg = -1 };  // the org of a black-list person

    int personId;
    char name[64];
    int sex;
    int org;
    int type;
    char certificate[64];
    char company[256];
    char characterCode[FeatureBytes];  // face feature, raw bytes
    char note[512];                    // never stored
    char picturePath[256];

    PersonDBInfo() { reset(); }
    void reset()
    {
        personId = -1;
        sex = -1;
        org = -2;
        type = -1;
        std::memset(name, 0, sizeof name);
        std::memset(certificate, 0, sizeof certificate);
        std::memset(company, 0, sizeof company);
        std::memset(characterCode, 0, sizeof characterCode);
        std::memset(note, 0, sizeof note);
        std::memset(picturePath, 0, sizeof picturePath);
    }
};

// One visit as the visitor desk writes it (row of vistorInfoTable).
struct VisitorDBInfo
{
    int personId;
    char name[64];
    int sex;
    int type;
    char certificate[64];
    char company[256];
    char tovistorName[64];
    int passReason;  // 1 = passed by automatic recognition
    char visitReason[256];
    char visitTime[64];  // VisitorDBInfo::timeFormat()
    char picturePath[256];

    // The one visit-time form: fixed width, so text order is time order.
    static const char *timeFormat() { return "yyyy-MM-dd hh:mm:ss"; }

    VisitorDBInfo() : personId(-1), name(), sex(-1), type(-1), certificate(), company(),
                      tovistorName(), passReason(-1), visitReason(), visitTime(), picturePath() {}
};

// One visit as read back; also the condition of the visit query.
struct VisitorLogDBInfo
{
    int id;
    char name[64];  // as wide as the written name, so a filter can hold any stored one
    int passReason;
    char visitTime[32];
    char beginTime[32];  // condition only
    char endTime[32];    // condition only
    char visitReason[512];

    VisitorLogDBInfo() : id(0), name(), passReason(0), visitTime(), beginTime(), endTime(), visitReason() {}
};

#endif
