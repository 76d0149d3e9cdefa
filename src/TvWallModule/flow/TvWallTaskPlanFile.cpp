/*
 * Converts the stored week of a screen to a small XML file and back. Writing goes from the rows
 * through weeksOf into a DOM tree, which save puts in place of the old file in one step; reading
 * streams the file token by token under fixed limits. Elements are told apart by depth alone: the
 * root at 1, days at 2, tasks at 3. A reader gets either the complete list or an empty one with a
 * reason.
 */
#include "TvWallTaskPlanFile.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The record fields need not end in a zero byte, so the length is bounded by the field size.
QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// Far above what seven days of four tasks take; a larger or deeper file, or
// one with more elements, was not written by this program and is refused
// before it can cost memory or time.
constexpr qint64 kMaxFileBytes = 256 * 1024;
// The format itself nests three deep, and a full week has 1 + 7 + 28 = 36 elements.
constexpr int kMaxDepth = 8;
constexpr int kMaxElements = 4096;

// Written under a new private name beside the file and renamed over it: a
// link planted at the path is replaced, never written through (QSaveFile
// would follow it), and a failed write leaves the old file as it was.
bool save(const QDomDocument &doc, const QString &path)
{
    // The temporary file has to be in the target's own folder, because rename cannot move a file
    // across file systems.
    QTemporaryFile file(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        qDebug() << "open for add error..." << path << file.errorString();
        return false;
    }
    QTextStream out(&file);
    doc.save(out, 4);
    out.flush();
    // QTemporaryFile creates its file for the owner alone; without this, other users' programs
    // could not read the result.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The data passes from the stream to the file buffer, then to the system, then to the disk. It
    // must be there before the rename, or a crash could leave the final name on incomplete
    // content. On this and the other early returns the temporary file is removed by its
    // destructor.
    if (!file.flush() || out.status() != QTextStream::Ok || ::fsync(file.handle()) != 0)
        return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        qDebug() << "open for add error..." << path;
        return false;
    }
    // After the rename the temporary name is gone, so the destructor has nothing left to remove.
    file.setAutoRemove(false);
    return true;
}

// The attribute as a number; 0 when it is missing or no number.
int intAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

QString textAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    // A missing attribute reads as midnight, while one that is present but empty, as write stores
    // an unset time, stays empty.
    const QStringRef text = attributes.value(QLatin1String(name));
    return text.isNull() ? QStringLiteral("00:00:00") : text.toString();
}

QDomDocument emptyDocument()
{
    // The document type carries just a name and no declarations, which is the form read accepts.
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
        // Slots without a view are kept so that a task's position in the list remains its slot
        // number; only the count leaves them out. Views 5, 0, 7, 0 give four tasks and a count of
        // 2.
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
    // The sum of the days' counts. read does not look at it, and writeEmpty leaves it out.
    root.setAttribute(QStringLiteral("total"), total);
    return save(doc, path);
}

bool TvWallTaskPlanFile::writeEmpty(const QString &path)
{
    return save(emptyDocument(), path);
}

bool TvWallTaskPlanFile::read(QList<Week> *weeks, QString *error, const QString &path)
{
    // Cleared before anything can fail, so the caller never goes on with old weeks after a false
    // return.
    weeks->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "open for add error..." << path;
        *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        qDebug() << "add setcontent error:" << "file too large";
        *error = QStringLiteral("file too large");
        return false;
    }
    // The read is capped as well, since the file may have grown after its size was checked.
    // Content cut off this way then fails as malformed XML.
    QXmlStreamReader xml(file.read(kMaxFileBytes));
    QList<Week> read;
    int depth = 0;
    int elements = 0;
    QString refused;
    while (refused.isEmpty() && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities are never expanded: a few declarations could make
            // gigabytes of text.
            if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty())
                refused = QStringLiteral("declarations in the document type");
            break;
        // Predefined references such as &amp; arrive as plain characters and do not end up here.
        case QXmlStreamReader::EntityReference:
            refused = QStringLiteral("entity reference");
            break;
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (depth > kMaxDepth || ++elements > kMaxElements) {
                refused = QStringLiteral("too deep or too many elements");
                break;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            // Element names are not compared, and the root and levels below 3 add nothing but
            // still count towards the limits. Day is taken unchecked, so users of the list must
            // test its range.
            if (depth == 2) {
                Week w;
                w.day = intAttribute(attributes, "Day");
                w.count = intAttribute(attributes, "Count");
                if (w.count < 0 || w.count > TaskCount) {
                    refused = QStringLiteral("a Count beyond the tasks of a day");
                    break;
                }
                // Each element at depth 3 has a parent at depth 2 that was appended here, which is
                // why read.last() below cannot meet an empty list. Tasks beyond TaskCount are
                // dropped without an error.
                read.append(w);
            } else if (depth == 3 && read.last().tasks.size() < TaskCount) {
                Task t;
                t.view = intAttribute(attributes, "View");
                t.begin = textAttribute(attributes, "BeginTime");
                t.end = textAttribute(attributes, "EndTime");
                read.last().tasks.append(t);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // atEnd is also true after a parse error, so a truncated or empty file leaves the loop
    // normally and is only caught here.
    if (refused.isEmpty() && xml.hasError())
        refused = xml.errorString();
    if (!refused.isEmpty()) {
        qDebug() << "add setcontent error:" << refused;
        *error = refused;
        return false;
    }
    *weeks = read;
    return true;
}
