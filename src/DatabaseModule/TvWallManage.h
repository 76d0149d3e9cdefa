#ifndef TVWALLMANAGE_H
#define TVWALLMANAGE_H

#include "StoreConnection.h"
#include "TvWallRecords.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

// The process-wide store of TV walls ("db_tvwall.db", connection "tvwall").
//
// It keeps the walls, their decoder-output bindings (decodings) and virtual
// screens in memory (the caches, equal to the tables after every change), and
// one edited wall (the edit state) that the TV-wall wizard fills step by step
// and commits with saveEditTvWall. Grid cells and task plans are read and
// written straight on the tables.
//
// Threads: everything runs on the GUI thread, which also destroys the store
// (a configuration import does): no other thread may hold it. The TV-wall
// alarm linkage looks its walls up when a task is added, on the GUI thread.
// Every cache reader and writer takes the cache lock all the same (reloads
// swap whole lists under it); the edit state has its own mutex. Neither is
// held while the other is taken.
//
// Failures: a database that does not open is reported once per attempt
// (warning with the driver's text); every write then returns false (or -1)
// and readers find nothing. instance() tries to open it again. Multi-row
// writes are single transactions: on any failure the tables and caches stay
// as they were.
class TvWallManage : public QObject
{
    Q_OBJECT
public:
    enum EditMode { EditNone = 0, EditNewWall = 1, EditStoredWall = 2 };
    // Why the last saveEditTvWall returned -1. NameUsed: the caller tells the
    // operator "name exist already!".
    enum SaveRefusal { Saved, NameUsed, NoStoredWall, NotEditing, StoreFailed };

    static TvWallManage *instance();
    // The store when it exists; never creates it.
    static TvWallManage *existingInstance();
    static void destroyInstance();

    bool isOpen() const { return m_conn.isOpen(); }

    // ---- Cache readers (copies; no database access) ------------------------
    // False (out untouched) when no wall has that id.
    bool getTvWall(int wallId, TvWallRecord &out) const;
    // Appends every wall in table order; returns the number of walls.
    int getAllTvWalls(QList<TvWallRecord> &out) const;
    // The wall of the first binding of that decoder, stored in wallId and
    // returned; wallId unchanged (and returned) when the decoder has none.
    int getTvWallOfDecoder(int deviceId, int &wallId) const;
    // Appends the wall's bindings; returns out's count.
    int getDecodingsOfWall(int wallId, QList<DecodingRecord> &out) const;
    // The wall's virtual screen with that screen id (case-sensitive; the last
    // one when several match); a zeroed record when none. Any thread.
    VirtualScreenRecord getVirtualScreen(int wallId, const QString &screenId) const;
    // Appends the wall's virtual screens; returns out's count.
    int getVirtualScreensOfWall(int wallId, QList<VirtualScreenRecord> &out) const;

    // ---- Stored walls ------------------------------------------------------
    bool setTvWallActive(bool active, int wallId);
    // The wall with its bindings, grid cells and virtual screens; its task
    // plans are the caller's (deleteTaskPlans).
    bool deleteTvWall(int wallId);
    // Every wall that decoder masters, or, when it masters none, every wall
    // it drives, with all their rows (task plans included); the decoder's
    // bindings leave the edit state, which is reset when the decoder is its
    // master. Returns the number of walls removed (0 for a decoder no wall
    // uses), -1 when the store failed (nothing changed).
    int deleteTvWallsOfMaster(int deviceId);
    bool deleteDecodingsOfWall(int wallId);
    // Also drops the wall's virtual screens from the edit list.
    bool deleteVirtualScreenData(int wallId);
    // Largest id of the table, 0 when empty (or the store is closed).
    int maxTvWallId() const;
    int maxDecodingId() const;
    int maxVirtualScreenId() const;
    // Edit mode 1: any stored wall has exactly that name; mode 2: a stored
    // wall other than wallId has it; false in any other mode.
    bool isTvWallNameUsed(const QString &name, int wallId) const;

    // ---- Edit state (nothing reaches the tables before saveEditTvWall) ----
    void setEditMode(int mode);
    int editMode() const;
    // 1 when the edited wall's decoder is of the KQ_DCM_5514 family; kept only.
    void setEditFamilyFlag(int flag);
    int editFamilyFlag() const;
    // Loads a cached wall with its bindings and virtual screens; the edit
    // record keeps its defaults (id -1) when no wall has that id.
    void setCurrentData(int wallId);
    void getEditTvWall(TvWallRecord &out) const;
    bool isEditActive() const;
    // Both stored only when each is shorter than 255 UTF-8 bytes.
    bool setEditNameNote(const QString &name, const QString &note);
    void setEditActive(bool active);
    void setEditGrid(int tvsize, int rows, int cols);
    void setEditMaster(int deviceId);
    // Replaces the binding of the same screen, or appends it.
    void updateEditDecoding(const DecodingRecord &decoding);
    // screen > 0: removes the first binding of that screen; otherwise all.
    void removeEditDecodings(int screen);
    int getEditDecodings(QList<DecodingRecord> &out) const;
    // A binding of another decoder exists (false for an empty list).
    bool hasOtherEditDecoder(const DecodingRecord &decoding) const;
    // The record's output is bound to another cell of the edited wall, or
    // (with a decodeid) used by another stored wall.
    bool isOutputBound(const DecodingRecord &decoding) const;
    // Replaces the virtual screen of the same screen id, or appends it.
    void updateEditVirtualScreen(const VirtualScreenRecord &screen);
    // An empty text empties the list; otherwise removes every match.
    void removeEditVirtualScreens(const QString &screenId);
    int getEditVirtualScreens(QList<VirtualScreenRecord> &out) const;
    // The first edit virtual screen of that wall and screen id; out untouched when none.
    void getEditVirtualScreen(int wallId, const QString &screenId, VirtualScreenRecord &out) const;
    void setEditVirtualScreens(const QList<VirtualScreenRecord> &screens);
    // Writes the edited wall with its bindings and virtual screens in one
    // transaction (mode 1 a new wall with the next free ids, mode 2 replacing
    // the stored wall's rows; edit virtual screens still carrying the wall's
    // id, as setCurrentData loaded them, are not kept). 0 on success, after
    // which the edit record and lists are back at their defaults (the mode
    // stays); -1 otherwise, with the edit state and the store unchanged and
    // the reason in lastRefusal(). With cells, the wall's grid cells are
    // replaced by them in the same transaction.
    int saveEditTvWall(const QList<GridItemRecord> *cells = nullptr);
    SaveRefusal lastRefusal() const { return m_lastRefusal; }

    // ---- Grid cells, virtual-screen rows and task plans (tables only) -----
    // Readers allocate an array of exactly the rows found (released with
    // freeRowArray) and set count; with no row *count is 0 and *out stays as
    // the caller set it (null). Nothing happens when the store is closed.
    void queryGridItems(int wallId, GridItemRecord **out, int *count);
    // Replaces the wall's cells (every row gets tvSN wallId) in one transaction.
    bool saveGridItems(int wallId, const QList<GridItemRecord> &cells);
    bool deleteGridItems(int wallId);
    void loadVirtualScreensOfWall(int wallId, VirtualScreenRecord **out, int *count);
    // The same for the wall named by the filter's tvSN.
    void loadVirtualScreensOfWall(const VirtualScreenRecord &filter, VirtualScreenRecord **out, int *count);
    // Reads one row into out; false (out untouched) when none.
    bool loadVirtualScreen(int wallId, const QString &screenId, VirtualScreenRecord &out);
    // Rows selected by the filter (see TaskPlanRecord); a filter with nothing
    // set selects every row.
    void queryTaskPlans(const TaskPlanRecord &filter, TaskPlanRecord **out, int *count);
    // Deletes the filter's rows and inserts plans in one transaction. A filter
    // that sets neither a row id nor a wall deletes nothing: false.
    bool saveTaskPlans(const TaskPlanRecord &filter, const QList<TaskPlanRecord> &plans);
    bool deleteTaskPlans(const TaskPlanRecord &filter);
    // Empties every task that shows that view.
    bool clearViewFromTaskPlans(int viewId);
    template <class T>
    static void freeRowArray(T *array, int count)
    {
        if (count > 0)
            delete[] array;
    }

signals:
    // Declared for the wall pages; the store itself never emits it.
    void signalAddNewTvwall(int wallId);

private:
    TvWallManage();
    ~TvWallManage() override;

    bool open();
    bool createTables();
    // Reads the three cached tables and swaps them in.
    void loadAll();
    int highestId(const char *table) const;
    bool insertVirtualScreen(const VirtualScreenRecord &screen);
    bool insertDecoding(const DecodingRecord &decoding);
    bool deleteWallRows(int wallId, bool withTaskPlans);
    // Inside the caller's transaction.
    bool replaceGridItems(int wallId, const QList<GridItemRecord> &cells);
    void resetEditLocked();

    StoreConnection m_conn;

    mutable QReadWriteLock m_cacheLock;
    QList<TvWallRecord> m_walls;
    QList<DecodingRecord> m_decodings;
    QList<VirtualScreenRecord> m_screens;

    mutable QMutex m_editMutex;
    TvWallRecord m_editWall;
    QList<DecodingRecord> m_editDecodings;
    QList<VirtualScreenRecord> m_editScreens;
    int m_editFamilyFlag = 0;
    int m_editMode = EditNone;

    SaveRefusal m_lastRefusal = Saved;

};

#endif
