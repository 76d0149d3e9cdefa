#include "TvWallTaskPlanFile.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cstring>

namespace {

QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

bool save(const QDomDocument &doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << "open for add error..." << path << file.errorString();
        return false;
    }
    QTextStream out(&file);
    doc.save(out, 4);
    out.flush();
    return file.commit();
}

QDomDocument emptyDocument()
{
    QDomImplementation impl;
    QDomDocument doc(impl.createDocumentType(QStringLiteral("Tasks"), QString(), QString()));
    doc.appendChild(doc.createElement(QStringLiteral("Tasks")));
    return doc;
}

} // namespace

QString TvWallTaskPlanFile::defaultPath()
{
    return QStringLiteral("PLAN.xml");
}

QList<TvWallTaskPlanFile::Week> TvWallTaskPlanFile::weeksOf(const QList<TaskPlanRecord> &rows)
{
    QList<Week> weeks;
    for (const TaskPlanRecord &r : rows) {
        Week w;
        w.day = r.week;
        for (const TaskPlanRecord::Task &t : r.task) {
            Task task;
            task.view = t.view;
            task.begin = fieldText(t.timestart, sizeof t.timestart);
            task.end = fieldText(t.timestop, sizeof t.timestop);
            if (t.view > 0)
                ++w.count;
            w.tasks.append(task);
        }
        weeks.append(w);
    }
    return weeks;
}

bool TvWallTaskPlanFile::write(const QList<TaskPlanRecord> &rows, const QString &path)
{
    QDomDocument doc = emptyDocument();
    QDomElement root = doc.documentElement();
    int total = 0;
    for (const Week &w : weeksOf(rows)) {
        QDomElement week = doc.createElement(QStringLiteral("Week"));
        week.setAttribute(QStringLiteral("Day"), w.day);
        for (const Task &t : w.tasks) {
            QDomElement plan = doc.createElement(QStringLiteral("Plan"));
            plan.setAttribute(QStringLiteral("View"), t.view);
            plan.setAttribute(QStringLiteral("BeginTime"), t.begin);
            plan.setAttribute(QStringLiteral("EndTime"), t.end);
            week.appendChild(plan);
        }
        week.setAttribute(QStringLiteral("Count"), w.count);
        total += w.count;
        root.appendChild(week);
    }
    root.setAttribute(QStringLiteral("total"), total);
    return save(doc, path);
}

bool TvWallTaskPlanFile::writeEmpty(const QString &path)
{
    return save(emptyDocument(), path);
}

bool TvWallTaskPlanFile::read(QList<Week> *weeks, QString *error, const QString &path)
{
    weeks->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "open for add error..." << path;
        *error = file.errorString();
        return false;
    }
    QDomDocument doc;
    QString message;
    if (!doc.setContent(&file, &message)) {
        qDebug() << "add setcontent error:" << message;
        *error = message;
        return false;
    }
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        Week w;
        w.day = e.attribute(QStringLiteral("Day"), QStringLiteral("0")).toInt();
        w.count = e.attribute(QStringLiteral("Count"), QStringLiteral("0")).toInt();
        for (QDomElement p = e.firstChildElement(); !p.isNull() && w.tasks.size() < TaskCount;
             p = p.nextSiblingElement()) {
            Task t;
            t.view = p.attribute(QStringLiteral("View"), QStringLiteral("0")).toInt();
            t.begin = p.attribute(QStringLiteral("BeginTime"), QStringLiteral("00:00:00"));
            t.end = p.attribute(QStringLiteral("EndTime"), QStringLiteral("00:00:00"));
            w.tasks.append(t);
        }
        weeks->append(w);
    }
    return true;
}
