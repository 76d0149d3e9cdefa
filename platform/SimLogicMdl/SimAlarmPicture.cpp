/*
 * Draws an alarm as a small JPEG and builds the item bytes that go with it. write() settles the
 * time first, since the day folder, the file name and the drawn text all come from it.
 * targetItem() uses the same rectangle as the picture, so the reported target matches the drawn
 * frame.
 */
#include "SimAlarmPicture.h"

#include "SimAlarm.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cstring>

namespace {
constexpr int Width = 352;
constexpr int Height = 288;
constexpr int Rect244Offset = 200;
const int kTarget[4] = {96, 64, 160, 176};  // left, top, width, height
}  // namespace

QString SimAlarmPicture::write(const QString &pictureFolder, const QString &device, int channel, int type,
                               const QString &timeText, quint64 sequence)
{
    if (pictureFolder.isEmpty())
        return QString();
    // An empty or malformed time text falls back to the machine's current time.
    QDateTime when = QDateTime::fromString(timeText, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!when.isValid())
        when = QDateTime::currentDateTime();
    const QString day = when.toString(QStringLiteral("yyyy-MM-dd"));
    QDir folder(pictureFolder);
    if (!folder.mkpath(day))
        return QString();
    // Only the device key's letters and digits reach the file name.
    QString safeDevice = device;
    // Underscores and hyphens stay as well. Slashes and dots go, so the key cannot lead out of the
    // day folder.
    safeDevice.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    const QString name = QStringLiteral("%1_%2_%3_%4_%5.jpg")
                             .arg(safeDevice)
                             .arg(channel)
                             .arg(type)
                             .arg(when.toString(QStringLiteral("hhmmss")))
                             .arg(sequence);
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(40, 46, 52));
    QPainter p(&image);
    p.setPen(QPen(QColor(250, 80, 60), 3));
    p.drawRect(kTarget[0], kTarget[1], kTarget[2], kTarget[3]);
    // Text needs the fonts of a GUI application; a bare core one gets the frame only.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(18);
        p.setFont(font);
        // The picture counts the channel from 1, while the file name keeps it counted from 0.
        p.drawText(QRect(8, 8, Width - 16, 24), Qt::AlignLeft,
                   QStringLiteral("%1  ch %2").arg(device).arg(channel + 1));
        p.drawText(QRect(8, 36, Width - 16, 24), Qt::AlignLeft, QStringLiteral("type %1").arg(type));
        p.drawText(QRect(8, Height - 32, Width - 16, 24), Qt::AlignLeft,
                   when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    p.end();
    const QString path = folder.filePath(day + QLatin1Char('/') + name);
    return image.save(path, "JPEG", 70) ? path : QString();
}

QByteArray SimAlarmPicture::targetItem(int type)
{
    const int size = SimAlarm::itemSize(type);
    QByteArray item(size, '\0');
    const int offset = size == 244 ? Rect244Offset : 0;
    // Four ints take 16 bytes: 200 + 16 fits in 244, and at offset 0 they fill a 16-byte item
    // exactly. A 1080-byte item gets them at its start and stays zero after.
    if (offset + int(sizeof kTarget) <= size)
        std::memcpy(item.data() + offset, kTarget, sizeof kTarget);
    return item;
}
