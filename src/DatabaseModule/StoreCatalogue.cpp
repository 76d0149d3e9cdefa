/*
 * Holds the schema of fifteen SQLite store files in one constant table and answers two questions
 * from it: which files there are, and which SQL statements belong to one of them. Nothing here
 * opens a database or runs SQL; a caller takes a name, fetches its statements and runs them
 * itself, first to last. Both look-ups walk the same table, so a file added there appears in
 * files() and statements() together, with no second list to keep in step. The table is built on
 * first use and constant afterwards, so statements() can hand out a reference instead of a copy.
 */
#include "StoreCatalogue.h"

#include <cstring>

namespace {

// One store: its file name with the statements that create its tables and indexes. Both members
// hold pointers to string literals, which last as long as the program, so copying an Entry copies
// pointers and no SQL text, and nothing has to be freed. Text built at run time, such as the data
// of a temporary QByteArray, must not be put here, since the pointer would outlive it.
struct Entry
{
    // The bare file name, with no folder, in the exact spelling that statements() compares
    // against. It must be unique in the table: with the same name in two entries, files() would
    // list it twice, while statements() would stop at the first and never return the second
    // entry's tables. Plain ASCII keeps the Latin-1 conversion in files() exact.
    const char *file;
    // A comma ends a statement, while adjacent literals without one join into a single string: the
    // first statement of db_log.db is written as two literals, and that file's list has 11
    // statements. A forgotten comma therefore still compiles, but glues two statements together.
    // An index has to come after its table, or SQLite refuses to create it. Each statement names
    // one table or index and carries "if not exists" or "if exists", so the whole list can run
    // again on a filled file without losing rows.
    std::vector<const char *> statements;
};

// Every store of the data folder with its table statements ("create ... if not
// exists"), in the order the store runs them.
const std::vector<Entry> &entries()
{
    // Changing a statement here does not change tables that already exist: "if not exists" looks
    // at the name alone, so a new column reaches only files without that table, and an altered
    // index keeps its old form. So db_alarm.db gives a replacing index a new name and then drops
    // the old one; a run cut short between the two leaves both indexes instead of none. SQLite
    // does not enforce the length in varchar(20). An "integer primary key" left out of an insert
    // is numbered by SQLite, but the "INT PRIMARY KEY NOT NULL" of db_substation.db must be
    // supplied.
    static const std::vector<Entry> all = {
        {"db_log.db", {
            "create table if not exists table_log (id integer primary key autoincrement,devid integer,chanid integer,"
            "type integer not null,alarmtime varchar(32) not null,user varchar(32),log varchar(512),favorite integer)",
            // The log list pages newest first, of every type or one.
            "create index if not exists idx_log_time on table_log (alarmtime)",
            "create index if not exists idx_log_type_time on table_log (type, alarmtime)",
            "create table if not exists table_role (id integer primary key autoincrement,name varchar(32) not null,"
            "right integer not null default 0,org integer not null default 0,mark varchar(64))",
            "create table if not exists table_user (id integer primary key autoincrement,name varchar(32) not null,"
            "password varchar(64),remix integer default 0,role integer not null default 0,right integer not null default 0,"
            "org integer not null default 0,mark varchar(64))",
            "create table if not exists table_chanright (id integer primary key autoincrement,type integer default 0,"
            "roleid integer default 0,userid integer default 0,chanid integer default 0,devid integer default 0,mark varchar(64))",
            "create table if not exists table_download (id integer primary key autoincrement,name varchar(256) not null,"
            "time varchar(64) not null,start integer not null default 0,stop integer not null default 0,pos integer default 0,"
            "chanid integer default 0,devid integer default 0,path varchar(64))",
            "create table if not exists table_mark (id integer primary key autoincrement,devid integer not null default 0,"
            "chanid integer not null default 0,time varchar(64) not null default '',mark varchar(256))",
            "create table if not exists table_searchlog (id integer primary key autoincrement,devid integer not null default 0,"
            "chanid integer not null default 0,tmbegin varchar(64) not null default '',tmend varchar(64) not null default '',"
            "alarmtype integer not null default 0,dealtype integer not null default 0,mark varchar(256))",
            // Each channel of an alarm search looks for its row before adding it.
            "create index if not exists idx_searchlog_search on table_searchlog "
            "(devid, chanid, tmbegin, tmend, alarmtype, dealtype)",
            "create table if not exists table_keep (id integer primary key autoincrement,name varchar(256) not null,"
            "time varchar(64) not null,path varchar(64))"
        }},
        {"db_device.db", {
            "CREATE TABLE IF NOT EXISTS GroupTable (groupId INTEGER PRIMARY KEY,name VARCHAR(64),myGroup INTEGER)",
            "CREATE TABLE IF NOT EXISTS DeviceTable (deviceId INTEGER PRIMARY KEY,name VARCHAR(64),ip VARCHAR(256),port INTEGER,user VARCHAR(64),passwd VARCHAR(64),myGroup INTEGER,seqNum VARCHAR(64),manufactory INTEGER,addingMode INTEGER,devclass INTEGER,devstyle VARCHAR(64),videoInNum INTEGER,videoOutNum INTEGER,alarmInNum INTEGER,alarmOutNum INTEGER,saveAlarmVideo INTEGER)",
            "CREATE TABLE IF NOT EXISTS ChannelTable (myGroup INTEGER,name VARCHAR(64),myDevice INTEGER,waynum INTEGER,style INTEGER)",
            "CREATE TABLE IF NOT EXISTS NvdNodeTable (id INTEGER PRIMARY KEY,name VARCHAR(256),ip VARCHAR(256),port INTEGER,webport INTEGER,master INTEGER,parent INTEGER,nodeid VARCHAR(64),mac VARCHAR(40),devtype VARCHAR(32),user VARCHAR(255),pass VARCHAR(255),mark VARCHAR(64))",
            // Deleted devices whose stored alarms are still being removed: a
            // removal cut short goes on at the next start.
            "CREATE TABLE IF NOT EXISTS AlarmRemovalTable (deviceId INTEGER PRIMARY KEY)"
        }},
        {"db_subscribe.db", {
            "create table if not exists AlarmSubscribe(PGroup INT,PDevice INT,State INT,WayNum INT,Type INT)",
            "create table if not exists AlarmParameter(PGroup INT,PDevice INT,ChanID INT,AlarmType INT,Times BLOB)"
        }},
        {"db_eventplan.db", {
            "create table if not exists EventPlan(ID INTEGER PRIMARY KEY NOT NULL,Name VARCHAR(255),AlarmType INTEGER,"
            "Level INTEGER,Time BLOB,Active INTEGER,Description VARCHAR(255))",
            "create table if not exists EPChannel(ID INTEGER PRIMARY KEY NOT NULL,parentSN INTEGER NOT NULL,"
            "ChannelId INTEGER,DeviceId INTEGER,Num INTEGER,AlarmType INTEGER,LinkOut BLOB,Times BLOB)",
            "create table if not exists EPLinkChannel(ID INTEGER PRIMARY KEY NOT NULL,parentSN INTEGER NOT NULL,"
            "ChannelId INTEGER,DeviceId INTEGER,Num INTEGER,Link INTEGER)",
            "create table if not exists EPLinkSlave(ID INTEGER PRIMARY KEY NOT NULL,PID INTEGER NOT NULL,"
            "ChannelId INTEGER,DeviceId INTEGER,SlaveId BLOB)",
            "create table if not exists EPLinkTv(ID INTEGER PRIMARY KEY NOT NULL,PID INTEGER NOT NULL,"
            "ChannelId INTEGER,DeviceId INTEGER,TvId BLOB,Time BLOB)"
        }},
        {"db_tvwall.db", {
            "create table if not exists tvwall (id INTEGER PRIMARY KEY NOT NULL, name VARCHAR(255), tvsize INTEGER, "
            "\"row\" INTEGER, col INTEGER, active INTEGER, note VARCHAR(255), master INTEGER)",
            "create table if not exists decoding (id INTEGER PRIMARY KEY NOT NULL, tvSN INTEGER NOT NULL, "
            "deviceid INTEGER, channel INTEGER, decodeid VARCHAR(64), planviewid INTEGER, screen INTEGER, "
            "\"row\" INTEGER, col INTEGER, screenID VARCHAR(48) NOT NULL)",
            "create table if not exists virtualScreen (id INTEGER PRIMARY KEY NOT NULL, name VARCHAR(128), "
            "screenID VARCHAR(48) NOT NULL, tvSN INTEGER NOT NULL, \"left\" INTEGER, \"top\" INTEGER, "
            "\"right\" INTEGER, \"bottom\" INTEGER, bgColor VARCHAR(64), bgImage VARCHAR(240))",
            "create table if not exists gridItem (id INTEGER PRIMARY KEY NOT NULL, tvSN INTEGER NOT NULL, "
            "\"row\" INTEGER, col INTEGER, rowSpan INTEGER, colSpan INTEGER, indxx INTEGER, "
            "screenID VARCHAR(48) NOT NULL, show INTEGER)",
            "create table if not exists taskPlan (id INTEGER PRIMARY KEY NOT NULL, tvSN INTEGER NOT NULL, "
            "screenID VARCHAR(48) NOT NULL, week INTEGER NOT NULL, "
            "task1view INTEGER, task1timestart VARCHAR(48), task1timestop VARCHAR(48), "
            "task2view INTEGER, task2timestart VARCHAR(48), task2timestop VARCHAR(48), "
            "task3view INTEGER, task3timestart VARCHAR(48), task3timestop VARCHAR(48), "
            "task4view INTEGER, task4timestart VARCHAR(48), task4timestop VARCHAR(48))"
        }},
        {"db_viewplan.db", {
            "CREATE TABLE IF NOT EXISTS PlanViewTable (id INTEGER PRIMARY KEY,planviewId INTEGER,name varchar(20),wndNum INTEGER,switch INTEGER,demo varchar(20),cuspid INTEGER,tvSN INTEGER)",
            "CREATE TABLE IF NOT EXISTS ChannelBindTable (id INTEGER PRIMARY KEY,wndIndex INTEGER,deviceId INTEGER,groupid INTEGER,waynum  INTEGER,planViewId INTEGER,frameType INTEGER,playTime INTEGER,tvSN INTEGER,screenId INTEGER)",
            "CREATE TABLE IF NOT EXISTS PlanViewScreenTable (id INTEGER PRIMARY KEY,planViewId INTEGER,tvSN INTEGER,vscreenId INTEGER,wndNum INTEGER,row INTEGER,col INTEGER,cuspid  INTEGER)"
        }},
        {"db_alarm.db", {
            "create table if not exists table_alarm (id integer primary key autoincrement,alarmtime varchar(20) not null,alarmtype integer not null,alarmsubtype integer not null,alarmlevel integer not null,dev integer not null default 0,chan integer not null default 0,dealstate integer not null default 0,dealresult integer not null default 0,deal_man varchar(32),link_info varchar(32),dealview varchar(512),favorate integer default 0,marked integer default 0)",
            "create table if not exists table_alarm_media (id integer primary key autoincrement,alarmid integer not null,devid integer not null,alarmtime varchar(20) not null,picture varchar(512),video varchar(512),hispicture varchar(512))",
            // Duplicate checks, device removal and the media look-up of every search row.
            "create index if not exists idx_alarm_time on table_alarm (alarmtime)",
            "create index if not exists idx_alarm_dev on table_alarm (dev)",
            // Searches of one device channel or device-level type, walked in
            // id order; a channel's alarms are counted and tested from the
            // channel index alone, with what a search tests of each row (the
            // channels a long device list leaves out). It replaces (dev, chan).
            "create index if not exists idx_alarm_channel_id on table_alarm "
            "(dev, chan, id, marked, favorate, alarmtype, dealresult, alarmtime)",
            "drop index if exists idx_alarm_dev_chan",
            "create index if not exists idx_alarm_dev_type on table_alarm (dev, alarmtype)",
            // The event-processing window's favoured and other alarms: paged
            // newest first and counted from this index alone, with what its
            // search tests of each row. It replaces (marked, favorate, id).
            "create index if not exists idx_alarm_category on table_alarm "
            "(marked, favorate, id, alarmtype, alarmtime, dealresult)",
            "drop index if exists idx_alarm_marked_fav",
            // Alarms of one type in a time range (and of type 5, which
            // searches leave out, counted apart).
            "create index if not exists idx_alarm_type_time on table_alarm (alarmtype, alarmtime)",
            // The pinned marked alarms, whatever their favourite flag: counted
            // and paged newest first from this index alone (alarmtype is read
            // from it too, so no row is fetched for the "every type but 5" test).
            "create index if not exists idx_alarm_marked_id on table_alarm (marked, id, alarmtype)",
            "create index if not exists idx_alarm_media_alarmid on table_alarm_media (alarmid)",
            "create index if not exists idx_alarm_media_devid on table_alarm_media (devid)"
        }},
        {"db_emap.db", {
            "CREATE TABLE IF NOT EXISTS table_emap (id  INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,name  TEXT(64) NOT NULL,"
            "url  TEXT(512) NOT NULL,parent  INTEGER NOT NULL DEFAULT 0,posx  REAL NOT NULL DEFAULT 0,posy  REAL NOT NULL "
            "DEFAULT 0,mark  TEXT(256))",
            "CREATE TABLE IF NOT EXISTS table_emap_device (id  INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,name  TEXT(64),"
            "devid  INTEGER NOT NULL DEFAULT 0,chanid  INTEGER NOT NULL DEFAULT 0,mapid  INTEGER NOT NULL DEFAULT 0,posx  "
            "REAL NOT NULL DEFAULT 0,posy  REAL NOT NULL DEFAULT 0,angle REAL NOT NULL DEFAULT 0,mark  TEXT(256))"
        }},
        {"db_preset.db", {
            "CREATE TABLE IF NOT EXISTS PresetPointTable (id INTEGER PRIMARY KEY autoincrement,                presetPointId INTEGER, name varchar(20), myDevice INTEGER,waynum INTEGER,demo varchar(20))",
            "CREATE TABLE IF NOT EXISTS PresetPointBindTable (id INTEGER PRIMARY KEY autoincrement,                 presetPointId INTEGER, name varchar(20), myDevice INTEGER,waynum INTEGER,myPath INTEGER,               myTime INTEGER, mySpeed INTEGER,myPresetPointId INTEGER, demo varchar(20))",
            "CREATE TABLE IF NOT EXISTS CruisePathTable (id INTEGER PRIMARY KEY autoincrement,                pathId INTEGER, name varchar(20), myDevice INTEGER,waynum INTEGER,channelId INTEGER, demo varchar(20))"
        }},
        {"db_ptz.db", {
            "create table if not exists LocusTable (id integer primary key autoincrement,"
            "name varchar(128) not null default '',device varchar(20) not null default '',"
            "channel integer not null default 0)"
        }},
        {"db_split.db", {
            "create table if not exists table_wndsplit (id integer primary key not null,pid integer not null default 0,row integer not null default 0,col integer not null default 0,count integer not null default 0,mark text(128))",
            "create table if not exists table_wndsplitdetail (id integer primary key not null,pid integer not null default 0,idx integer not null default 0,combine integer not null default 0,enable integer not null default 0,x1 integer not null default 0,y1 integer not null default 0,x2 integer not null default 0,y2 integer not null default 0)"
        }},
        {"db_vistor.db", {
            "create table if not exists table_person (id integer primary key autoincrement,personId integer,"
            "name varchar(64) not null,sex integer not null,org integer not null,type integer not null,"
            "certificate varchar(64) not null,company varchar(255) not null default '',characterCode BLOB,"
            "picturePath varchar(512),mark varchar(255) default '')",
            "create table if not exists vistorInfoTable (id integer primary key autoincrement,personId integer,"
            "name varchar(32),sex integer,type integer,certificate varchar(64),company varchar(255) default '',"
            "tovistorName varchar(32) default '',passReason integer default '',visitReason varchar(512) default '',"
            "visitTime varchar(32),picturePath varchar(256))",
            "create table if not exists orgtable (id integer primary key autoincrement,orgId integer,parentId integer,"
            "name varchar(128) not null,note varchar(128))",
            // The highest ids ever handed out, so deleted ids are not reused.
            "create table if not exists id_counter (name varchar(32) primary key,value integer not null default 0)",
            // Pages of an organisation, its subtree and the log's searches read
            // only the rows they show.
            "create index if not exists index_person_org on table_person(org)",
            // A person is read and deleted by its id, one among hundreds of thousands.
            "create index if not exists index_person_id on table_person(personId)",
            "create index if not exists index_org_parent on orgtable(parentId)",
            "create index if not exists index_visit_reason_time on vistorInfoTable(passReason, visitTime)",
            "create index if not exists index_visit_time on vistorInfoTable(visitTime)"
        }},
        {"db_faceserver.db", {
            "create table if not exists table_device (id integer primary key autoincrement,name varchar(32),"
            "ip varchar(32) not null,port integer not null,user varchar(32) not null,pass varchar(32) not null,"
            "mark varchar(64))",
            "create table if not exists table_channel (id integer primary key autoincrement,serverid integer not null,"
            "name varchar(256),device varchar(64) not null,channel integer not null,srctype integer not null default 0,"
            "libraryid blob,mark varchar(64))"
        }},
        {"db_incompare.db", {
            "create table if not exists table_compare_target(id integer primary key autoincrement,"
            "szTargetId varchar(64) not null,nRate integer not null default 0,szName varchar(64) "
            "not null default '',szLicence varchar(32) not null default '',szAddress varchar(256) "
            "not null default '',szTargetPath varchar(512) not null default '')",
            // Every hit adds a row; lookups by target id stay quick however many there are.
            "create index if not exists index_compare_target_id on table_compare_target(szTargetId)"
        }},
        {"db_substation.db", {
            "create table if not exists SlaveInfo(ID INT PRIMARY KEY NOT NULL,Name VARCHAR(255),IP VARCHAR(255),"
            "Port INT,UserName VARCHAR(255),PassWd VARCHAR(255),Remark VARCHAR(255))",
            "create table if not exists SlaveLinkChannel(ID INT PRIMARY KEY NOT NULL,PID INT,ChannelId INT)",
            "create table if not exists SlaveUser(ID INT PRIMARY KEY NOT NULL,PID INT,Name VARCHAR(255),"
            "PassWd VARCHAR(255),Remark VARCHAR(255),Right BLOB)"
        }},
    };
    // The reference stays valid for the rest of the run, because the table is a static local and
    // is not changed after it is built. C++ builds it once, on the first call, even if several
    // threads arrive together, and later reads need no lock.
    return all;
}

} // namespace

QStringList StoreCatalogue::files()
{
    QStringList names;
    // Only the name is taken from each entry; to get the statements too, a caller passes the name
    // back to statements(), which wants a const char *, so a QString has to be turned into bytes
    // first, for instance with toLatin1().
    for (const Entry &e : entries())
        names << QString::fromLatin1(e.file);
    return names;
}

// Finds the entry by comparing names in turn and returns its list by reference, so nothing is
// copied. For "db_split.db" the first ten entries fail, the eleventh matches and its two create
// statements come back. The name must not be null, as strcmp would read through it. The argument
// is only read during the call and not kept, so the data of a temporary byte array will do.
const std::vector<const char *> &StoreCatalogue::statements(const char *file)
{
    // Static because the function returns a reference: a plain local vector would be gone by the
    // time the caller read it. Being const, this one empty list can serve every unknown name, from
    // any thread.
    static const std::vector<const char *> none;
    for (const Entry &e : entries()) {
        // The whole name has to match, byte for byte and with case: "db_alarm.db" is found, but
        // "DB_ALARM.DB", "db_alarm" or a path ending in "/db_alarm.db" is not. A caller holding a
        // full path must cut it down to the file name first. Comparing the pointers with == would
        // not do, since equal text may lie at different addresses.
        if (std::strcmp(e.file, file) == 0)
            return e.statements;
    }
    // Every entry in the table has at least one statement, so an empty result means the name is
    // unknown. No error is raised: a caller that merely loops over the result runs nothing and
    // sees no failure, so it has to test empty() if the difference matters.
    return none;
}
