// Set-up of the person-library tests: a data folder of their own (the store
// and the photo folder live there), the message box answered by a hook that
// keeps every text, and a back end's person library that records what it is
// asked.
#pragma once

#include "PersonDBInfo.h"
#include "PersonLibraryPort.h"
#include "PersonPhotos.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

// A one-coloured picture on disk, in the format its name gives.
inline QString writePicture(const QString &path, const QColor &colour, const QSize &size = QSize(160, 200))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path) ? path : QString();
}

class FakePersonLibrary : public PersonLibraryPort
{
public:
    int words = 8;
    int extractResult = 1;
    QStringList faceless;  // pictures in which no face is found
    int extractCalls = 0;
    QStringList extractedFrom;  // the pictures, oldest first
    std::vector<std::pair<int, float *>> added;  // person id, copy

    int featureWords() override { return words; }
    int extractFeature(const QString &picture, int, int, int, float *feature) override
    {
        ++extractCalls;
        extractedFrom << picture;
        if (faceless.contains(picture))
            return 0;
        if (extractResult == 1) {
            for (int i = 0; i < words; ++i)
                feature[i] = float(i + 1);
        }
        return extractResult;
    }
    void addPerson(int personId, float *copy) override { added.emplace_back(personId, copy); }
};

class PersonFixture
{
public:
    PersonFixture()
    {
        QDir::setCurrent(dir.path());
        store = SqlVisitorDatabase::instance();
        ZMessageBox::setAnswerHook([this](const QString &text, int buttons, const QString &, int) {
            messages << text;
            return buttons & answer ? answer : ZMessageBox::Ok;
        });
    }
    ~PersonFixture()
    {
        ZMessageBox::setAnswerHook(nullptr);
        SqlVisitorDatabase::release();
        QDir::setCurrent(QDir::tempPath());
    }

    PersonPhotos photos() const { return PersonPhotos(dir.path()); }

    // A captured picture on disk, as the camera leaves it.
    QString capturePicture(const QString &name = QStringLiteral("capture.jpg")) const
    {
        QImage img(160, 200, QImage::Format_RGB32);
        img.fill(QColor(200, 160, 120));
        const QString path = QDir(dir.path()).filePath(name);
        img.save(path, "JPG");
        return path;
    }

    int addPerson(int org, const QString &name, bool withPhoto = false)
    {
        std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
        p->personId = store->getNextPersonId();
        Utf8Text::copy(p->name, name.toUtf8());
        p->sex = 0;
        p->org = org;
        p->type = 1;
        Utf8Text::copy(p->certificate, QByteArray("C-") + QByteArray::number(p->personId));
        Utf8Text::copy(p->company, QByteArray("Unit"));
        if (withPhoto) {
            QImage img(16, 16, QImage::Format_RGB32);
            img.fill(Qt::gray);
            Utf8Text::copy(p->picturePath, photos().write(p->personId, img).toUtf8());
        }
        return store->addPerson(*p, 4) == 0 ? p->personId : -1;
    }

    QTemporaryDir dir;
    SqlVisitorDatabase *store = nullptr;
    QStringList messages;
    int answer = ZMessageBox::Yes;  // what a question is answered
};
