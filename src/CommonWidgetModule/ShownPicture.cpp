/*
 * Holds the state of one picture request and reports each change through changed(). Files go
 * through the pixmap cache first and then to the loader, bytes go straight to the loader, and
 * built-in pictures are answered at once. The loader's answer comes back to take(), which accepts
 * it only if its ticket is the current one. Every new request starts with drop(), so at most one
 * is awaited.
 */
#include "ShownPicture.h"

#include "PictureLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>


ShownPicture::ShownPicture(QObject *parent) : QObject(parent)
{
}

void ShownPicture::showFile(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    drop();
    m_path = path;
    m_shown = shown;
    m_mode = mode;
    // An empty key together with Failed is how ask() later recognises a file that was missing, so
    // the previous key must not survive.
    m_cacheKey.clear();
    if (path.isEmpty())
        return set(State::Failed, QPixmap());
    if (path.startsWith(QLatin1Char(':'))) {
        QPixmap builtIn(path);
        if (!builtIn.isNull() && shown.isValid() && !shown.isEmpty())
            builtIn = builtIn.scaled(shown, mode, Qt::SmoothTransformation);
        return set(builtIn.isNull() ? State::Failed : State::Shown, builtIn);
    }
    m_cacheKey = cacheKeyOf(path, shown, mode);
    if (m_cacheKey.isEmpty())
        return set(State::Failed, QPixmap());
    QPixmap kept;
    if (QPixmapCache::find(m_cacheKey, &kept))
        return set(State::Shown, kept);
    set(State::Loading, QPixmap());
    m_ticket = loader()->load(this, path, shown, mode, [this](quint64 t, const QImage &picture) { take(t, picture); });
}

void ShownPicture::ask(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    // A file missing when it was asked for may have been written since.
    const bool wasMissing = m_state == State::Failed && m_cacheKey.isEmpty() && !path.isEmpty()
                            && !path.startsWith(QLatin1Char(':')) && QFileInfo::exists(path);
    // A file that exists but failed to decode has a key and is not asked for again, so a widget
    // asking on each paint does not retry it endlessly.
    if (m_state == State::Empty || wasMissing || path != m_path || shown != m_shown || mode != m_mode)
        showFile(path, shown, mode);
}

void ShownPicture::showBytes(const QByteArray &bytes, const QSize &shown, Qt::AspectRatioMode mode)
{
    drop();
    // With no path kept, a later ask() for a file always differs and loads; with no key, take()
    // leaves the decoded bytes out of the cache.
    m_path.clear();
    m_cacheKey.clear();
    m_shown = shown;
    m_mode = mode;
    if (bytes.isEmpty())
        return set(State::Failed, QPixmap());
    set(State::Loading, QPixmap());
    m_ticket = loader()->decode(this, bytes, shown, mode, [this](quint64 t, const QImage &picture) { take(t, picture); });
}

void ShownPicture::clear()
{
    drop();
    m_path.clear();
    m_cacheKey.clear();
    m_shown = QSize();
    set(State::Empty, QPixmap());
}

QString ShownPicture::cacheKeyOf(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QString();
    // A 120x90 request in mode 1 starts "shown:120x90:1:", then come the time of change, size and
    // path. The path is filled in last, so a "%1" in a file name is not taken for a place marker.
    return QStringLiteral("shown:%1x%2:%3:%4:%5:%6")
        .arg(shown.width())
        .arg(shown.height())
        .arg(int(mode))
        .arg(file.lastModified().toMSecsSinceEpoch())
        .arg(file.size())
        .arg(path);
}

QPixmap ShownPicture::shownOr(const QPixmap &otherwise) const
{
    if (m_state == State::Shown)
        return m_pixmap;
    // Empty and Failed both give the caller's picture.
    return m_state == State::Loading ? placeholder(m_shown) : otherwise;
}

QPixmap ShownPicture::placeholder(const QSize &size)
{
    // An invalid or empty size still gives a real pixmap, of 1x1.
    QPixmap field(size.isValid() && !size.isEmpty() ? size : QSize(1, 1));
    field.fill(QColor(0xdc, 0xdc, 0xdc));
    return field;
}

PictureLoader *ShownPicture::loader() const
{
    return m_loader ? m_loader : PictureLoader::shared();
}

void ShownPicture::drop()
{
    if (m_ticket)
        loader()->cancel(this);
    m_ticket = 0;
}

void ShownPicture::take(quint64 ticket, const QImage &picture)
{
    if (ticket != m_ticket)
        return;  // asked for a record no longer shown
    // Cleared before set() emits changed(), so a slot that starts another request keeps its new
    // ticket.
    m_ticket = 0;
    if (picture.isNull())
        return set(State::Failed, QPixmap());
    const QPixmap pixmap = QPixmap::fromImage(picture);
    if (!m_cacheKey.isEmpty())
        QPixmapCache::insert(m_cacheKey, pixmap);
    set(State::Shown, pixmap);
}

void ShownPicture::set(State state, const QPixmap &pixmap)
{
    // State and picture are both stored before the signal, so slots read a matching pair.
    m_state = state;
    m_pixmap = pixmap;
    emit changed();
}
