#ifndef SQLVISITORDATABASE_H
#define SQLVISITORDATABASE_H

#include "PersonDBInfo.h"
#include "StoreConnection.h"

#include <QDateTime>
#include <QList>
#include <QVariant>
#include <QString>

#include <functional>

// The store of "db_vistor.db": the organisation tree, the persons of the
// person library and the visit log. The process-wide instance and the
// visitor desk's own object each hold their own connection, so closing one
// never takes the other's away. GUI thread only.
class SqlVisitorDatabase
{
public:
    // A store object of its own (the visitor desk): opens the file and
    // creates the tables.
    SqlVisitorDatabase();
    ~SqlVisitorDatabase();

    static SqlVisitorDatabase *instance();
    static void release();

    bool open(const QString &fileName = QString());
    // Opens the file again when closed; false when it was open or fails.
    bool reopen();
    void close();
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();

    // Organisations; 0 on success, -1 on failure.
    int addOrg(const QString &name, int orgId, int parentId);
    int addOrg(const char *utf8Name, int orgId, int parentId) { return addOrg(QString::fromUtf8(utf8Name), orgId, parentId); }
    // Deletes the organisation and all its descendants in one statement;
    // their persons stay (queryGuests still finds them).
    int deleteOrg(int orgId);
    void queryOrgs(QList<OrgInfo> &list);
    void queryChildOrgs(QList<OrgInfo> &list, int parentId);
    // Ids are never handed out twice, even after the newest was deleted.
    int getNextOrgId();

    // Persons; 0 on success, -1 on failure. featureWords is the face feature
    // length in 32-bit words (at most PersonDBInfo::FeatureWords).
    int addPerson(const PersonDBInfo &person, int featureWords);
    int deletePerson(int personId);
    bool getPersonById(PersonDBInfo &person, int personId);
    bool getPersonById(PersonDBInfo *person, int personId) { return person && getPersonById(*person, personId); }
    int queryPersonsByOrg(QList<PersonDBInfo> &list, int org);
    // One page of them in the same order, read without the features: at
    // most limit persons from position offset on; 0, or -1 on failure.
    int queryPersonsByOrg(QList<PersonDBInfo> &list, int org, int offset, int limit);
    // The persons of that organisation alone; -1 on failure.
    int countPersonsInOrg(int org);
    // Every person but the black list, also those whose organisation is
    // gone, in the order stored; the fields of queryPersonsByOrg.
    int queryGuests(QList<PersonDBInfo> &list);
    // The same guests handed to take one at a time, so a search keeps only
    // its hits; false when the store cannot be read or take returns false.
    bool readGuests(const std::function<bool(const PersonDBInfo &)> &take);
    // The persons of those ids in the order given, ids not stored left out;
    // the fields of queryPersonsByOrg. 0, or -1 on failure.
    int queryPersonsByIds(QList<PersonDBInfo> &list, const QList<int> &ids);
    int getNextPersonId();

    // Visits. addVisitor: true when the visit was stored.
    bool addVisitor(const VisitorDBInfo &visit);
    int queryVisitors(const VisitorLogDBInfo &filter, VisitorLogDBInfo **out, int *count);
    bool freeVisitors(VisitorLogDBInfo *array, int count);
    bool freeBuffer(VisitorLogDBInfo *array, int count) { return freeVisitors(array, count); }
    // The visits queryVisitors finds, with ids up to upToId only (-1: any),
    // so a search keeps its rows while new visits come in. Counted (-1 on
    // failure), or handed to take newest first (the same second newest id
    // first) from position offset on, at most limit of them (-1: all);
    // false when the store cannot be read or take returns false.
    int countVisitors(const VisitorLogDBInfo &filter, int upToId);
    bool readVisitors(const VisitorLogDBInfo &filter, int upToId, int offset, int limit,
                      const std::function<bool(const VisitorLogDBInfo &)> &take);
    // The id of the newest visit stored; 0 for none.
    int lastVisitId();

    // The one visit-time text the log's range filters compare.
    static QString visitTimeText(const QDateTime &time);
    // A visit time in the fixed form; texts in other known forms are rewritten.
    static QString normalizedVisitTime(const QString &time);

private:
    // Person rows without features, by a condition on kPersonSummary's select.
    int readPersonSummaries(QList<PersonDBInfo> &list, const QString &condition, const QVariantList &values);
    bool readPersonSummaries(const QString &condition, const QVariantList &values,
                             const std::function<bool(const PersonDBInfo &)> &take);
    explicit SqlVisitorDatabase(StoreConnection::Mode mode);
    SqlVisitorDatabase(const SqlVisitorDatabase &) = delete;
    SqlVisitorDatabase &operator=(const SqlVisitorDatabase &) = delete;

    int nextId(const char *counter, const char *table, const char *column);
    void raiseCounter(const char *counter, int value);

    static SqlVisitorDatabase *s_instance;
    StoreConnection m_conn;
};

#endif
