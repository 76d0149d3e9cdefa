#pragma once

#include "PictureLoader.h"

#include <QObject>
#include <QPointer>

#include <functional>

// One picture at a time decoded for its owner on the loader's workers: a
// newer start drops the older one, and a decode dropped, or under way when
// the owner goes, answers nobody.
class NewestDecode
{
public:
    using Done = std::function<void(const QImage &picture)>;

    // loader: the shared one when none is given.
    explicit NewestDecode(PictureLoader *loader = nullptr);
    ~NewestDecode();
    NewestDecode(const NewestDecode &) = delete;
    NewestDecode &operator=(const NewestDecode &) = delete;

    // The whole picture of a photo file, as the loader reads it. False when
    // there is no loader (the application is ending).
    bool startFile(const QString &path, Done done);
    bool start(PictureLoader::Job job, Done done);
    void drop();
    bool isBusy() const { return m_ticket != 0; }
    // Null once the application has ended it.
    PictureLoader *loader() const { return m_loader; }

private:
    QPointer<PictureLoader> m_loader;
    QObject m_receiver;    // the loader's answers end with it
    quint64 m_ticket = 0;  // the decode under way
};
