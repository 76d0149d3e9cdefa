#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>

// Reads face pictures at the size shown on worker threads, so that a burst
// of captures costs the GUI thread nothing but setting the icons. Each
// request's picture comes back through 'ready' on the loader's thread, in
// no particular order; a picture that cannot be read comes back null.
// Destroying the loader waits for the reads under way and drops the rest.
class FacePictureLoader : public QObject
{
    Q_OBJECT
public:
    enum { Threads = 2 };
    // How a picture is read, on a worker thread.
    using Reader = std::function<QImage(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)>;

    explicit FacePictureLoader(QObject *parent = nullptr);
    ~FacePictureLoader() override;

    // FacePictures::read unless set (tests hold reads under way with it);
    // each request reads with the reader set when it was made.
    void setReader(Reader reader) { m_read = std::move(reader); }

    void request(quint64 ticket, const QString &path, const QSize &shown, Qt::AspectRatioMode mode);
    // Drops the requests not started yet.
    void cancelWaiting();

signals:
    void ready(quint64 ticket, const QImage &picture);

private:
    Reader m_read;
    QThreadPool m_pool;
};
