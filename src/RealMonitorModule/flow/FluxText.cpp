/*
 * Builds the label from a translated stream prefix, the bit rate and the picture size.
 */
#include "FluxText.h"

#include <QCoreApplication>

QString FluxText::make(int streamType, int bytesPerSecond, int width, int height, bool decimals)
{
    QString prefix;
    if (streamType == 0)
        prefix = QCoreApplication::translate("RealTimeScreen", "Main: ");
    else if (streamType == 1)
        prefix = QCoreApplication::translate("RealTimeScreen", "Sub: ");
    else
        return QString();
    // A kilobit is 1024 bits here: 524288 bytes * 8 / 1024 = 4096. Without decimals the cast drops
    // the fraction.
    const double kbits = double(bytesPerSecond) * 8 / 1024;
    const QString rate = decimals ? QString::number(kbits, 'g', 15)
                                  : QString::number(qint64(kbits));
    return prefix + QStringLiteral("%1Kb/s").arg(rate)
           + QStringLiteral(" ( %1*%2 )").arg(width).arg(height);
}
