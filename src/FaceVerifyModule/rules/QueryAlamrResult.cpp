/*
 * Reads the fixed-size text fields of one history record as strings and joins its target names for
 * display.
 */
#include "QueryAlamrResult.h"

#include "Utf8Text.h"

#include <QStringList>
#include <QtGlobal>

#include <cstring>

QueryAlamrResult::QueryAlamrResult()
{
    // Zeroes the whole record, nested targets included, so the texts start empty and the count at
    // 0.
    std::memset(static_cast<void *>(this), 0, sizeof *this);
}

QString QueryAlamrResult::timeText() const
{
    return Utf8Text::read(szTime);
}

QString QueryAlamrResult::deviceText() const
{
    return Utf8Text::read(szDevId);
}

QString QueryAlamrResult::capturePath() const
{
    return Utf8Text::read(szPicPath);
}

int QueryAlamrResult::targetCount() const
{
    // A count of 9 gives 5 and -1 gives 0, so loops over targets stay in the array.
    return qBound(0, nTargetNum, int(MaxTargets));
}

QString QueryAlamrResult::targetNames(const std::function<QString(const QString &targetId)> &knownName) const
{
    QStringList names;
    for (int i = 0; i < targetCount(); ++i) {
        QString name = Utf8Text::read(targets[i].szName);
        if (name.isEmpty() && knownName)
            name = knownName(Utf8Text::read(targets[i].szTargetId));
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QLatin1Char(','));
}

void QueryAlamrResult::setDeviceText(const QString &text)
{
    Utf8Text::copy(szDevId, text.toLocal8Bit());
}
