#ifndef TVWALLRECORDS_H
#define TVWALLRECORDS_H

// The rows of "db_tvwall.db". Plain fixed-size records copied by value; texts
// are zero-terminated UTF-8 byte arrays, always written cut to their width
// minus one byte (Utf8Text::copy). "tvSN" is the id of the wall a row belongs to.

// One TV wall (a "tvwall" row): a rows x cols grid of screens.
struct TvWallRecord
{
    TvWallRecord() { clear(); }
    void clear();

    int id;            // -1 while not stored
    char name[255];    // unique among walls (case-sensitive)
    int tvsize;        // -1 for walls the wizard creates
    int row;           // screen rows of the grid
    int col;           // screen columns
    int active;        // 1 enabled, 0 disabled
    char note[255];
    int master;        // device id of the master decoder; 0 none (a KQ_DCM_5514 wall)
};

// One decoder output bound to one screen cell of a wall (a "decoding" row).
struct DecodingRecord
{
    DecodingRecord() { clear(); }
    void clear();

    int id;
    int tvSN;
    int deviceid;      // the decoder
    int channel;       // output number (KQ_DCM_5514 family); -1 otherwise
    char decodeid[64]; // output identifier text (DCM2207 family)
    int planviewid;
    int screen;        // number of the cell in the wall's grid (key in the edit list)
    int row;
    int col;
    char screenID[48]; // the virtual screen the cell belongs to
};

// One shown cell or joined block of cells (a "virtualScreen" row). Edges are
// in 1/8192 of the wall's width and height.
struct VirtualScreenRecord
{
    VirtualScreenRecord();
    VirtualScreenRecord(const VirtualScreenRecord &other);
    // Copies every stored field; reserved stays as it is.
    VirtualScreenRecord &operator=(const VirtualScreenRecord &other);

    int id;
    char name[128];
    char screenID[48]; // decimal number of the top-left cell: the key within the wall
    int tvSN;
    int left;
    int top;
    int right;
    int bottom;
    char bgColor[64];
    char bgImage[240];
    char reserved[255]; // neither stored nor copied
};

// One cell of a wall's grid layout (a "gridItem" row).
struct GridItemRecord
{
    int id = 0;
    int tvSN = 0;
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    int indxx = 0;          // index of the cell in the layout, from 0
    char screenID[48] = {}; // the cell's screen number when an output is bound; empty otherwise
    int show = 1;           // 0 when hidden under a joined virtual screen
};

// The four timed tasks of one virtual screen on one day (a "taskPlan" row).
// As a filter: id takes part when >= 1, tvSN when > 0, and screenID (when not
// empty) and week (when > 0) only together with tvSN.
struct TaskPlanRecord
{
    struct Task
    {
        int view = 0;            // view-plan id; 0 no task
        char timestart[48] = {}; // "hh:mm:ss"
        char timestop[48] = {};
    };
    enum { TaskCount = 4 };

    int id = 0;
    int tvSN = 0;
    char screenID[48] = {};
    int week = 0; // 1 Monday .. 7 Sunday
    Task task[TaskCount];
};

#endif
