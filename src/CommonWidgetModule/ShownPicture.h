#pragma once

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class PictureLoader;

// One picture shown in a widget, decoded off the GUI thread at the size it
// is shown (PictureLoader). A request replaces the one before, and clear()
// drops it: an older request still waiting is never decoded and one under
// way is told to stop and its answer dropped, so a panel that moved on to another record
// never shows the last one's picture nor waits for its decode. Pictures read from files stay in the
// pixmap cache while the file is unchanged (a library person's picture
// comes back with each of their hits); built-in pictures (":/...") are
// small and taken at once.
class ShownPicture : public QObject
{
    Q_OBJECT
public:
    enum class State { Empty, Loading, Shown, Failed };

    explicit ShownPicture(QObject *parent = nullptr);

    // The shared loader unless set (tests).
    void setLoader(PictureLoader *loader) { m_loader = loader; }

    // shown and mode as PictureFile::read takes them.
    void showFile(const QString &path, const QSize &shown, Qt::AspectRatioMode mode);
    // As showFile, unless this very picture was asked for last (a widget
    // that asks while it paints); a file that was missing then is asked for
    // again once it exists.
    void ask(const QString &path, const QSize &shown, Qt::AspectRatioMode mode);
    void showBytes(const QByteArray &bytes, const QSize &shown, Qt::AspectRatioMode mode);
    void clear();

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    // The picture once decoded; null otherwise.
    QPixmap pixmap() const { return m_pixmap; }
    QString path() const { return m_path; }
    QSize shownSize() const { return m_shown; }

    // What to show now: the picture once decoded, the placeholder at the
    // size asked for while it is decoded, else 'otherwise'.
    QPixmap shownOr(const QPixmap &otherwise) const;
    // The pixmap cache's key of a file's picture at a size: a picture written
    // again under the same name is read again. Empty for a missing file.
    static QString cacheKeyOf(const QString &path, const QSize &shown, Qt::AspectRatioMode mode);
    // What stands in for a picture being decoded: a flat grey field.
    static QPixmap placeholder(const QSize &size);

signals:
    // The state changed; a request answered at once emits it before it returns.
    void changed();

private:
    PictureLoader *loader() const;
    // Drops the request under way, if any.
    void drop();
    void take(quint64 ticket, const QImage &picture);
    void set(State state, const QPixmap &pixmap);

    PictureLoader *m_loader = nullptr;
    State m_state = State::Empty;
    QPixmap m_pixmap;
    QString m_path;
    QString m_cacheKey;
    QSize m_shown;
    Qt::AspectRatioMode m_mode = Qt::KeepAspectRatio;
    quint64 m_ticket = 0;
};
