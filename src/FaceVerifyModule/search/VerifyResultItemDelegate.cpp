/*
 * Paints a result tile and fetches its library picture without holding up the painting. paint()
 * reads the person from the item and asks pictureOf(), which returns the cached pixmap or starts a
 * decode and hands back a placeholder. When the decode is done, take() caches the picture or
 * remembers the refusal, then repaints the rows that were waiting. The methods share one cache key
 * made from the path and the shown size, so the size asked for while painting must stay the same
 * for the cache to be hit.
 */
#include "VerifyResultItemDelegate.h"

#include "PictureLoader.h"
#include "ShownPicture.h"
#include "SimilarityBand.h"
#include "SqlCompareDatabase.h"
#include "Utf8Text.h"
#include "VerifyAlarmInfo.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace {

// Rectangles given by their inclusive corners.
QRect corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void VerifyResultItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto person = index.data(Qt::UserRole).value<VerifyAlarmInfo::VerifyPersonInfo>();
    const QRect r = option.rect;
    const int x = r.left(), y = r.top(), right = r.right();
    painter->save();
    QColor fill(QStringLiteral("#f2f7fc"));
    if (option.state & QStyle::State_Selected)
        fill = QColor(QStringLiteral("#e1ffe1"));
    else if (option.state & QStyle::State_MouseOver)
        fill = QColor(QStringLiteral("#fdfdfd"));
    painter->fillRect(r, fill);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Qt::white);
    painter->drawRect(r);
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->setPen(QColor(QStringLiteral("#dce4eb")));
    painter->drawRect(r.adjusted(2, 2, -2, -2));

    // The corners are inclusive, so this is 100 by 116 pixels, and that size becomes part of the
    // cache key.
    const QRect face = corners(x + 10, y + 10, x + 109, y + 125);
    const QPixmap picture = pictureOf(index, person.picturePath, face.size());
    if (!picture.isNull())
        painter->drawPixmap(face, picture);

    const QRect band = corners(x + 10, y + 130, x + 109, y + 144);
    painter->fillRect(band, QColor(SimilarityBand::colourOf(person.rate)));
    painter->setPen(QColor(QStringLiteral("#434343")));
    painter->drawText(band, Qt::AlignCenter, SimilarityBand::textOf(person.rate));

    QString name = person.name, address = person.address;
    // The store is asked only when the name is missing and there is an id to ask by; a name that
    // came with the item is used as it is.
    if (name.isEmpty() && !person.targetId.isEmpty()) {
        FaceTargetInfo *rows = nullptr;
        int count = 0;
        SqlCompareDatabase *store = SqlCompareDatabase::instance();
        store->queryCompareTargets(person.targetId, &rows, &count);
        if (rows && count > 0) {
            // Read into the local strings before the rows are handed back below.
            name = Utf8Text::read(rows[0].szName);
            address = Utf8Text::read(rows[0].szAddress);
        }
        store->freeCompareTargets(rows, count);
    }
    // The captions get a column about eight characters wide, so it follows the font. With an
    // average width of 6, w is 48: the captions end at x + 165 and the values start at x + 182.
    const int w = 8 * option.fontMetrics.averageCharWidth();
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    painter->drawText(corners(x + 122, y + 30, x + 117 + w, y + 50), flags, tr("name:"));
    painter->drawText(corners(x + 122, y + 50, right - 12, y + 70), flags, tr("address:"));
    painter->drawText(corners(x + 134 + w, y + 30, right - 12, y + 50), flags, name);
    painter->drawText(corners(x + 134 + w, y + 50, right - 12, y + 90), flags, address);
    painter->restore();
}

QPixmap VerifyResultItemDelegate::pictureOf(const QModelIndex &index, const QString &path, const QSize &shown) const
{
    // An empty path gives an empty key, and the tile is then painted without a picture or
    // placeholder.
    const QString key = path.isEmpty() ? QString() : ShownPicture::cacheKeyOf(path, shown, Qt::IgnoreAspectRatio);
    if (key.isEmpty() || m_refused.contains(key))
        return QPixmap();
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // An entry here means that a decode is under way; later paints only add their row to it.
    auto waiting = m_decoding.find(key);
    if (waiting == m_decoding.end()) {
        waiting = m_decoding.insert(key, {});
        PictureLoader::shared()->load(const_cast<VerifyResultItemDelegate *>(this), path, shown,
                                      Qt::IgnoreAspectRatio,
                                      [this, key](quint64, const QImage &decoded) { take(key, decoded); });
    }
    // A row painted several times during the wait is still listed once.
    if (!waiting->contains(index))
        waiting->append(index);
    return ShownPicture::placeholder(shown);
}

void VerifyResultItemDelegate::take(const QString &key, const QImage &picture) const
{
    // Taking the entry out ends the pending state, so a picture later dropped from the pixmap
    // cache can be decoded again.
    const QList<QPersistentModelIndex> rows = m_decoding.take(key);
    if (picture.isNull()) {
        // Not asked for again while the file stays as it is.
        if (m_refused.size() >= KeptRefusals)
            m_refused.clear();
        // The set stays bounded: with 256 refusals kept, the next one empties it first and is then
        // the only entry.
        m_refused.insert(key);
    } else {
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
    }
    // Rows of a list built anew since have gone with it.
    auto *view = qobject_cast<QAbstractItemView *>(parent());
    for (const QPersistentModelIndex &row : rows) {
        if (view && row.isValid())
            view->update(row);
    }
}
