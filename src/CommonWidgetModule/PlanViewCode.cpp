/*
 * Writes and reads the seven-character code that carries a view id through drags: id 42 becomes
 * "0000423". Both directions go through format and parse, so a drag is held to the same checks as
 * a plain string.
 */
#include "PlanViewCode.h"

#include "DigitField.h"

#include <QMimeData>

QString PlanViewCode::format(int viewId)
{
    QByteArray out;
    if (!DigitField::append(out, viewId, 6))
        return QString();
    out += '3';
    return QString::fromLatin1(out);
}

bool PlanViewCode::parse(const QString &code, int *viewId)
{
    const QByteArray bytes = code.toLatin1();
    if (code.size() != 7 || bytes.size() != 7 || !DigitField::allDigits(bytes) || bytes.at(6) != '3')
        return false;
    // The id is written only after the checks pass; null serves to test a code.
    if (viewId)
        *viewId = DigitField::read(bytes, 0, 6);
    return true;
}

// The caller owns the returned object.
QMimeData *PlanViewCode::makeMimeData(int viewId)
{
    const QString code = format(viewId);
    if (code.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(QStringLiteral("planview-%1").arg(viewId));
    data->setData(QString::fromLatin1(mimeType()), code.toLatin1());
    return data;
}

bool PlanViewCode::fromMimeData(const QMimeData *data, int *viewId)
{
    if (!data || !data->hasFormat(QString::fromLatin1(mimeType())))
        return false;
    return parse(QString::fromLatin1(data->data(QString::fromLatin1(mimeType()))), viewId);
}
