/*
 * Collects conditions and their values in two lists, from which where() builds the text and bind()
 * fills the placeholders. Both keep the order of insertion, which is all that matches a value to
 * its '?'.
 */
#include "SqlConditions.h"

void SqlConditions::add(const QString &expr, const QVariant &value)
{
    m_exprs << expr;
    m_values << value;
}

void SqlConditions::add(const QString &expr, const QVariantList &values)
{
    m_exprs << expr;
    m_values << values;
}

void SqlConditions::addPlain(const QString &expr)
{
    m_exprs << expr;
}

void SqlConditions::append(const SqlConditions &other)
{
    m_exprs << other.m_exprs;
    m_values << other.m_values;
}

QString SqlConditions::joined() const
{
    return m_exprs.join(QStringLiteral(" and "));
}

QString SqlConditions::where() const
{
    return m_exprs.isEmpty() ? QString() : QStringLiteral(" where ") + joined();
}

void SqlConditions::bind(QSqlQuery &query) const
{
    for (const QVariant &v : m_values)
        query.addBindValue(v);
}
