#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Pictures read from files that come from outside: captures the back end
// names, photos and maps the operator picks, stored paths. Only a regular
// file is opened (a FIFO or a device would block the reading thread for
// good), never without a bound on its length, and the size its header
// claims is checked before anything is decoded: a few kilobytes can claim
// gigabytes of pixels. What a decode costs is bounded too: the memory its
// pixels take at the depth the header gives, and the passes a progressive
// JPEG makes over them.
class PictureFile
{
public:
    enum class Refusal { None, Missing, NotAFile, FileTooLarge, PictureTooLarge, NotAPicture };
    // Asked as the decoder reads: true once nobody wants the picture any
    // more, and the decode ends there with a null picture.
    using Stop = std::function<bool()>;

    struct Limits
    {
        qint64 bytes;   // of the file
        int side;       // pixels, either side
        qint64 pixels;  // width x height
        qint64 memory;  // bytes the decoded pixels may take
    };
    // Photos: face captures, library photos, alarm snapshots and the
    // pictures a face search uploads.
    static Limits photos();
    // Map and hot-zone pictures.
    static Limits maps();

    // The picture's size as its header gives it, without decoding it; an
    // invalid size with the reason when the file is refused.
    static QSize probe(const QString &path, const Limits &limits, Refusal *why = nullptr);
    // The picture decoded at the size wanted: with an invalid 'shown' at its
    // own size; with Qt::IgnoreAspectRatio at exactly 'shown'; otherwise
    // fitted into 'shown' keeping its shape, never enlarged. Scaling happens
    // while decoding, so a large picture costs what is shown. Null, with the
    // reason, when the file is refused or cannot be decoded; 'own' receives
    // the picture's own size.
    static QImage read(const QString &path, const Limits &limits, const QSize &shown = QSize(),
                       Qt::AspectRatioMode mode = Qt::KeepAspectRatio, Refusal *why = nullptr, QSize *own = nullptr,
                       const Stop &stop = Stop());
    // As read, for a picture handed over in memory (the back end's alarm
    // and capture pictures): its claimed size is bounded the same way.
    static QImage decode(const QByteArray &bytes, const Limits &limits, const QSize &shown = QSize(),
                         Qt::AspectRatioMode mode = Qt::KeepAspectRatio, Refusal *why = nullptr,
                         const Stop &stop = Stop());
    // The file's bytes as they stand, when it passes the same checks as
    // probe (a picture sent on to the back end); empty otherwise.
    static QByteArray contents(const QString &path, const Limits &limits, Refusal *why = nullptr);
    // What to tell the operator about a refusal.
    static QString message(Refusal why);
};
