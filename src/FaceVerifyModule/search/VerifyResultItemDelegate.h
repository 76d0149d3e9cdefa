// One result tile of the search by picture: the library picture, the
// similarity on its band's colour, and the name and address (from the
// comparison-target store when the answer left the name empty).
//
// The library pictures come from outside: a tile whose picture is not in the
// pixmap cache paints the placeholder and has the picture decoded on a
// worker thread (PictureLoader), once however often it is painted meanwhile;
// the rows waiting for it are repainted when it is in. The delegate's parent
// is the view it paints.
#pragma once

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>

class QImage;

class VerifyResultItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum { KeptRefusals = 256 };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // What the tile shows of the picture now; null when there is none.
    QPixmap pictureOf(const QModelIndex &index, const QString &path, const QSize &shown) const;
    void take(const QString &key, const QImage &picture) const;

    // Painting asks; the answers change only what is cached.
    mutable QHash<QString, QList<QPersistentModelIndex>> m_decoding;  // cache key: the rows waiting for it
    mutable QSet<QString> m_refused;  // cache keys of pictures that could not be decoded
};
