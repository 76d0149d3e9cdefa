#ifndef PERSONEDITFLOW_H
#define PERSONEDITFLOW_H

#include "DecodeQueue.h"
#include "PersonDBInfo.h"
#include "PersonPhotos.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class PersonLibraryPort;
class PictureLoader;
class SqlVisitorDatabase;

// The decisions of the person editor, without a window: arming the capture,
// taking the face of the next capture, checking the form and saving the
// person (photo, row, then the feature to the back end's face library).
// A capture's picture is decoded on the loader's worker threads; captures
// are taken in the order they came, the next only when the one before
// yielded no feature, and those behind the one taken are ignored. Decodes
// under way or waiting when the flow goes, or when the arming changes, are
// dropped.
class PersonEditFlow
{
    Q_DECLARE_TR_FUNCTIONS(GuestEditWindow)
public:
    enum Capture { Ignored, Decoding, PictureUnreadable, NoFeature, FeatureTooLong, Taken };
    // Told the outcome of a capture once its picture is decoded.
    using CaptureDone = std::function<void(Capture)>;
    enum Save { Refused, PhotoFailed, InsertFailed, Saved };

    struct Form
    {
        QString name;
        QString number;
        QString unit;
        int sex = 0;         // index in the gender list
        int credential = 0;  // index in the credential list
    };

    // Limits of the record's text fields, in bytes of UTF-8.
    enum { NameBytes = 63, NumberBytes = 63, UnitBytes = 255 };

    // loader: the shared one when none is given.
    PersonEditFlow(SqlVisitorDatabase *store, PersonLibraryPort *library, const PersonPhotos &photos,
                   PictureLoader *loader = nullptr);
    ~PersonEditFlow();

    void setBlack(bool black);
    bool isBlack() const { return m_black; }
    void setOrganisation(int orgId) { m_person->org = orgId; }
    int organisation() const { return m_person->org; }

    // "Take Pic": flips the arming; arming forgets the feature taken so far.
    bool toggleCapture();
    bool isArmed() const { return m_armed; }
    bool hasFeature() const { return m_hasFeature; }
    // A notice from the alarm road: only a face capture while armed counts.
    // Ignored, or Decoding while its picture is decoded; the outcome goes to
    // the CaptureDone set.
    Capture takeCapture(int code, int alarmType, const QString &picturePath);
    void setCaptureDone(CaptureDone done) { m_captureDone = std::move(done); }
    bool isDecoding() const { return m_decodes.isBusy(); }
    const QImage &photo() const { return m_photo; }
    int featureWords() const { return m_words; }

    // The first refusal of the form in the editor's order; empty when fine.
    QString validate(const Form &form) const;
    // message: what to tell the operator (also on success).
    Save save(const Form &form, QString *message);
    // The next person of the same kind: no photo, no feature, no organisation
    // for a guest.
    void resetForNext();

    const PersonDBInfo &person() const { return *m_person; }

private:
    Capture takeDecoded(const QString &picturePath, const QImage &picture);

    SqlVisitorDatabase *m_store;
    PersonLibraryPort *m_library;
    PersonPhotos m_photos;
    bool m_black = false;
    bool m_armed = false;
    bool m_hasFeature = false;
    int m_words = 0;
    QImage m_photo;
    std::unique_ptr<PersonDBInfo> m_person;  // 17 kB: kept off the stack
    DecodeQueue m_decodes;
    CaptureDone m_captureDone;
};

#endif
