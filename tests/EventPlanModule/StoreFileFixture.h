// A temporary working directory for the stores and a second connection to
// their files, to plant rows and triggers the stores must survive.
#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class StoreFileFixture
{
public:
    explicit StoreFileFixture(const QString &file)
        : m_dir(new QTemporaryDir), m_oldDir(QDir::currentPath()), m_path(m_dir->filePath(file))
    {
        // A store that opens its file by a relative name then lands in the temporary folder too.
        QDir::setCurrent(m_dir->path());
    }
    ~StoreFileFixture()
    {
        // The connection goes first and the working directory is set back before m_dir deletes the
        // folder, as some systems refuse to delete an open file or the current directory.
        QSqlDatabase::removeDatabase(QStringLiteral("planted"));
        QDir::setCurrent(m_oldDir);
    }

    QString path() const { return m_path; }

    bool raw(const QString &sql, const QVariantList &values = {})
    {
        // The inner block ends the query and the connection handle before returning, so
        // removeDatabase() finds none in use.
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("planted"))
                ? QSqlDatabase::database(QStringLiteral("planted"))
                : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planted"));
            db.setDatabaseName(m_path);
            if (!db.isOpen() && !db.open())
                return false;
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
        return ok;
    }

    // The text is appended as it stands, so it may carry a where clause; -1 means the query
    // failed.
    int count(const QString &table)
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("planted"));
        if (!db.isValid())
            raw(QStringLiteral("select 1"));
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planted")));
        if (!q.exec(QStringLiteral("select count(*) from ") + table) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

private:
    // Declared before m_path, which is built from it during construction.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
    QString m_path;
};
