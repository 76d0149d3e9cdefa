/*
 * Settles which folder the program keeps its data in and makes it ready. prepare gets the folder
 * from choose, creates it if absent, checks that it can be written, seeds the shipped defaults,
 * makes it the current directory and only then records it, so path stays empty until a prepare has
 * succeeded. A failing step returns at once, with a message if the caller passed a place for one.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Outside any namespace: the resource lives in this static library and must be
// registered by hand before its first use.
static void initDefaultsResource()
{
    Q_INIT_RESOURCE(defaults);
}

namespace {

QString g_path;

// The value of --data-dir, or a null string when the option is absent.
bool optionValue(const QStringList &args, QString *value, QString *error)
{
    const QString name = DataFolder::optionName();
    const QString withEq = name + QLatin1Char('=');
    // Index 0 is the program's own name. The first match wins, with the folder either as the next
    // argument or after an equals sign; an empty folder is an error, so choose does not fall back
    // to another place.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                *error = QStringLiteral("option %1 needs a folder").arg(name);
                return false;
            }
            *value = args[i + 1];
            return true;
        }
        if (args[i].startsWith(withEq)) {
            *value = args[i].mid(withEq.size());
            if (value->isEmpty()) {
                *error = QStringLiteral("option %1 needs a folder").arg(name);
                return false;
            }
            return true;
        }
    }
    *value = QString();
    return true;
}

bool isWritableFolder(const QString &dir)
{
    const QFileInfo info(dir);
    return !dir.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

QStringList DataFolder::defaultFiles()
{
    // Whatever defaults.qrc ships is seeded, so adding a default is one line there.
    initDefaultsResource();
    // Cutting this prefix off turns ":/defaults/a/b.ini" into "a/b.ini", the path seedDefaults
    // recreates under the data folder.
    const QString root = QStringLiteral(":/defaults/");
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(root.size()));
    files.sort();
    return files;
}

QString DataFolder::path()
{
    return g_path;
}

QString DataFolder::choose(const QStringList &args, const QString &programDir, QString *error)
{
    QString err;
    QString named;
    if (!optionValue(args, &named, &err)) {
        if (error)
            *error = err;
        return QString();
    }
    if (named.isEmpty())
        named = qEnvironmentVariable(envName());
    // A relative name is resolved against the directory the program was started in, so this must
    // come before prepare changes the current directory. A named folder is returned untested:
    // prepare creates it or fails, with no fallback.
    if (!named.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(named));
    if (isWritableFolder(programDir))
        return QDir::cleanPath(QDir(programDir).absolutePath());
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (perUser.isEmpty()) {
        if (error)
            *error = QStringLiteral("the program's folder %1 is not writable and no per-user data "
                                    "folder is known; name one with %2 or %3")
                         .arg(programDir, optionName(), QLatin1String(envName()));
        return QString();
    }
    return QDir::cleanPath(perUser);
}

bool DataFolder::prepare(const QStringList &args, QString *error)
{
    // Without an application object the program folder stays empty, which choose treats as not
    // writable.
    const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QString();
    QString err;
    const QString folder = choose(args, programDir, &err);
    if (folder.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    // Only a folder created here gets owner-only permissions; one that exists keeps its own.
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("cannot create the data folder %1").arg(folder);
            return false;
        }
        // Databases, logs and keys will live here.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!isWritableFolder(folder)) {
        if (error)
            *error = QStringLiteral("the data folder %1 is not writable").arg(folder);
        return false;
    }
    if (!seedDefaults(folder, error))
        return false;
    if (!QDir::setCurrent(folder)) {
        if (error)
            *error = QStringLiteral("cannot enter the data folder %1").arg(folder);
        return false;
    }
    g_path = folder;
    return true;
}

bool DataFolder::seedDefaults(const QString &folder, QString *error)
{
    const QDir dir(folder);
    for (const QString &name : defaultFiles()) {
        const QString target = dir.absoluteFilePath(name);
        // exists follows links and reports a dangling one as absent, hence the second test.
        // Whatever already has the name is kept, so edited settings survive each start.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile source(QStringLiteral(":/defaults/") + name);
        if (!source.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("the shipped default %1 is missing").arg(name);
            return false;
        }
        const QByteArray bytes = source.readAll();
        QFile out(target);
        // NewOnly makes the open fail if the file has appeared since the test above, instead of
        // emptying it.
        if (!dir.mkpath(QFileInfo(name).path()) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (error)
                *error = QStringLiteral("cannot create %1: %2").arg(target, out.errorString());
            return false;
        }
        // The flush brings out write errors still hidden in the buffer. A partial file left behind
        // would count as present at the next start and never be seeded again.
        if (out.write(bytes) != bytes.size() || !out.flush()) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
            out.remove();   // no half-written settings file
            return false;
        }
    }
    return true;
}
