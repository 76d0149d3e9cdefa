/*
 * Keeps sub-stations, their channel links and their users in three tables. Reading fills three
 * flat lists, joined only by PID, which holds the sub-station's ID. Each change runs in one
 * transaction that commits as its last step, so an early return commits nothing. Every operation
 * first opens the file if it is not open, so a failed open is tried again at the next call.
 * Passwords are sealed on the way in and opened on the way out.
 */
#include "SqlSlaveStore.h"

#include "SecretSeal.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QSqlQuery>

#include <cstring>

namespace {

QString text(const char (&field)[SlaveDBInfo::TextBytes])
{
    return Utf8Text::read(field);
}

// The sealed form of a password; false (nothing to write) when it cannot be sealed.
bool sealPassword(const char (&field)[SlaveDBInfo::TextBytes], QString *out)
{
    bool ok = false;
    *out = SecretSeal::seal(text(field), &ok);
    if (!ok)
        qDebug() << "SqlSlaveStore: a password cannot be protected; nothing written";
    return ok;
}

// Works for both tables that hold a password, as they share the column name. When opening fails,
// whatever text came back is dropped and the field is set empty.
void openPassword(const SqlRowReader &row, char (&field)[SlaveDBInfo::TextBytes])
{
    bool ok = true;
    const QString plain = SecretSeal::open(row.text("PassWd"), &ok);
    if (!ok)
        qDebug() << "SqlSlaveStore: a stored password does not open; it reads empty";
    Utf8Text::copy(field, ok ? plain : QString());
}

} // namespace

SqlSlaveStore::SqlSlaveStore(const QString &fileName)
    : m_conn(QStringLiteral("SLAVE"), fileName, StoreConnection::Shared), m_file(fileName)
{
    // A failure is not reported here: isOpen() tells of it, and later calls try again.
    open();
}

bool SqlSlaveStore::open()
{
    if (m_conn.isOpen())
        return true;
    if (!m_conn.open(m_file))
        return false;
    // Reached only when this call has opened the connection, so the table statements do not run
    // before every operation.
    StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_substation.db"), "SqlSlaveStore::open");
    return true;
}

// On false, out may be partly filled: if the links query fails, the sub-stations are already in it
// while links and users are empty. Use the contents only on true.
bool SqlSlaveStore::load(Contents &out)
{
    out = Contents();
    if (!open())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from SlaveInfo"), {}, "SqlSlaveStore::load"))
        return false;
    {
        // The reader is made after the query has run, and the block ends it before q is used for
        // the next select.
        SqlRowReader row(q);
        while (q.next()) {
            SlaveDBInfo s;
            s.ID = row.toInt("ID");
            row.copyText("Name", s.Name);
            row.copyText("IP", s.IP);
            s.Port = row.toInt("Port");
            row.copyText("UserName", s.UserName);
            openPassword(row, s.PassWd);
            row.copyText("Remark", s.Remark);
            out.slaves.append(s);
        }
    }
    if (!SqlStatement::exec(q, QStringLiteral("select * from SlaveLinkChannel"), {}, "SqlSlaveStore::load"))
        return false;
    {
        SqlRowReader row(q);
        while (q.next()) {
            SlaveLinkDBInfo l;
            l.ID = row.toInt("ID");
            l.PID = row.toInt("PID");
            l.ChannelId = row.toInt("ChannelId");
            out.links.append(l);
        }
    }
    if (!SqlStatement::exec(q, QStringLiteral("select * from SlaveUser"), {}, "SqlSlaveStore::load"))
        return false;
    SqlRowReader row(q);
    while (q.next()) {
        SlaveUserDBInfo u;
        u.ID = row.toInt("ID");
        u.PID = row.toInt("PID");
        row.copyText("Name", u.Name);
        openPassword(row, u.PassWd);
        row.copyText("Remark", u.Remark);
        // A longer block is cut to the 32 bytes the record holds.
        const QByteArray right = row.bytes("Right");
        // Of a 40-byte value, qMin lets 32 bytes through and the last 8 are dropped. A shorter
        // value sets only as many bytes as it has.
        std::memcpy(u.Right, right.constData(), size_t(qMin(right.size(), int(sizeof u.Right))));
        out.users.append(u);
    }
    return true;
}

// Call it inside a transaction: it stops at the first statement that fails, and the rows deleted
// before that must not be committed on their own.
bool SqlSlaveStore::deleteRows(int id)
{
    QSqlDatabase &db = m_conn.db();
    return SqlStatement::exec(db, QStringLiteral("delete from SlaveInfo where ID=?"), {id}, "SqlSlaveStore::delete")
        && SqlStatement::exec(db, QStringLiteral("delete from SlaveLinkChannel where PID=?"), {id},
                              "SqlSlaveStore::delete")
        && SqlStatement::exec(db, QStringLiteral("delete from SlaveUser where PID=?"), {id}, "SqlSlaveStore::delete");
}

// With replacedId above 0 the old record goes first, with its links and users; otherwise only the
// inserts run. IDs and PIDs are written as given, so the caller must have set each PID to s.ID, or
// a later delete would not find those rows.
bool SqlSlaveStore::write(int replacedId, const SlaveDBInfo &s, const QList<SlaveLinkDBInfo> &links,
                          const QList<SlaveUserDBInfo> &users)
{
    if (!open())
        return false;
    QString pass;
    // Sealed before the transaction begins, so a failure here touches no row.
    if (!sealPassword(s.PassWd, &pass))
        return false;
    QSqlDatabase &db = m_conn.db();
    SqlTransaction tx(db);
    if (!tx.isActive())
        return false;
    if (replacedId > 0 && !deleteRows(replacedId))
        return false;
    // The values go in by position, so their order must match the table's columns, whereas load()
    // reads them by name.
    if (!SqlStatement::exec(db, QStringLiteral("insert into SlaveInfo VALUES(?, ?, ?, ?, ?, ?, ?)"),
                            {s.ID, text(s.Name), text(s.IP), s.Port, text(s.UserName), pass, text(s.Remark)},
                            "SqlSlaveStore::write"))
        return false;
    for (const SlaveLinkDBInfo &l : links) {
        if (!SqlStatement::exec(db, QStringLiteral("insert into SlaveLinkChannel VALUES(?, ?, ?)"),
                                {l.ID, l.PID, l.ChannelId}, "SqlSlaveStore::write"))
            return false;
    }
    for (const SlaveUserDBInfo &u : users) {
        QString userPass;
        // Rows may already have been inserted at this point; returning here skips the commit for
        // all of them.
        if (!sealPassword(u.PassWd, &userPass))
            return false;
        if (!SqlStatement::exec(db, QStringLiteral("insert into SlaveUser VALUES(?, ?, ?, ?, ?, ?)"),
                                {u.ID, u.PID, text(u.Name), userPass, text(u.Remark),
                                 QByteArray(u.Right, int(sizeof u.Right))},
                                "SqlSlaveStore::write"))
            return false;
    }
    return tx.commit();
}

bool SqlSlaveStore::remove(int id)
{
    if (!open())
        return false;
    SqlTransaction tx(m_conn.db());
    // The order matters: no delete runs without a transaction, and no commit follows a failed
    // delete.
    return tx.isActive() && deleteRows(id) && tx.commit();
}

bool SqlSlaveStore::removeLinks(const QList<int> &channelKeys)
{
    if (!open())
        return false;
    QSqlDatabase &db = m_conn.db();
    SqlTransaction tx(db);
    if (!tx.isActive())
        return false;
    // The match is on ChannelId alone, so a key is removed from every sub-station linked to it.
    // One failure keeps the whole list from being committed.
    for (int key : channelKeys) {
        if (!SqlStatement::exec(db, QStringLiteral("delete from SlaveLinkChannel where ChannelId=?"), {key},
                                "SqlSlaveStore::removeLinks"))
            return false;
    }
    return tx.commit();
}
