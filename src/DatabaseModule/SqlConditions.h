#ifndef SQLCONDITIONS_H
#define SQLCONDITIONS_H

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The filter of a query or delete: conditions joined with AND, every compared
// value a positional placeholder bound in order. The SQL text only ever holds
// the store's own column names, operators and placeholders.
//
//   SqlConditions c;
//   c.addIf(f.id >= 1, "id=?", f.id);
//   c.addIf(!name.isEmpty(), "name=?", name);
//   QSqlQuery q(db);
//   q.prepare("select * from t" + c.where());
//   c.bind(q);
class SqlConditions
{
public:
    // expr holds one '?' per value, e.g. "dev=?" or "alarmtime>=?".
    void add(const QString &expr, const QVariant &value);
    void add(const QString &expr, const QVariantList &values);
    // A condition without values (e.g. "alarmtype<>5" has one; "1=0" none).
    void addPlain(const QString &expr);
    void addIf(bool take, const QString &expr, const QVariant &value)
    {
        if (take)
            add(expr, value);
    }
    // Appends another set's conditions (and values) after these.
    void append(const SqlConditions &other);

    bool isEmpty() const { return m_exprs.isEmpty(); }
    int size() const { return m_exprs.size(); }
    QStringList expressions() const { return m_exprs; }
    QVariantList values() const { return m_values; }

    // " where a and b" or an empty text when there is no condition.
    QString where() const;
    // "a and b" (empty when there is none).
    QString joined() const;
    // Binds the values in order with addBindValue.
    void bind(QSqlQuery &query) const;

private:
    QStringList m_exprs;
    QVariantList m_values;
};

#endif
