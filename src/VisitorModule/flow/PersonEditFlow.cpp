#include "PersonEditFlow.h"

#include "FeatureCopies.h"
#include "LogicMdlCodes.h"
#include "PersonLibraryPort.h"
#include "PictureLoader.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"

#include <cstring>
#include <vector>

PersonEditFlow::PersonEditFlow(SqlVisitorDatabase *store, PersonLibraryPort *library, const PersonPhotos &photos,
                               PictureLoader *loader)
    : m_store(store),
      m_library(library),
      m_photos(photos),
      m_person(new PersonDBInfo),
      m_decodes(loader)
{
}

// A decode under way answers nobody: it goes with the flow.
PersonEditFlow::~PersonEditFlow() = default;

void PersonEditFlow::setBlack(bool black)
{
    m_black = black;
    if (black)
        m_person->org = -1;
}

bool PersonEditFlow::toggleCapture()
{
    // A capture of the arming before is not taken.
    m_decodes.drop();
    m_armed = !m_armed;
    if (m_armed)
        m_hasFeature = false;
    return m_armed;
}

PersonEditFlow::Capture PersonEditFlow::takeCapture(int code, int alarmType, const QString &picturePath)
{
    if (!m_armed || code != LogicCode::ItemAlarm || alarmType != AlarmType::FaceCapture)
        return Ignored;
    // Decoded whole within the photo bounds, and converted, away from the GUI
    // thread; a capture waits for those before it.
    const bool queued = m_decodes.addFile(picturePath, QImage::Format_RGB888, nullptr,
                                          [this, picturePath](const QImage &picture) {
                                              const Capture outcome = takeDecoded(picturePath, picture);
                                              // Last: the listener may end the editor.
                                              const CaptureDone done = m_captureDone;
                                              if (done)
                                                  done(outcome);
                                              return outcome == Taken;
                                          });
    if (!queued)
        return PictureUnreadable;
    return Decoding;
}

PersonEditFlow::Capture PersonEditFlow::takeDecoded(const QString &picturePath, const QImage &picture)
{
    if (picture.isNull())
        return PictureUnreadable;
    const int words = m_library->featureWords();
    if (words <= 0)
        return NoFeature;
    // The record holds at most this many words; a longer feature would not fit.
    if (words > int(PersonDBInfo::FeatureWords))
        return FeatureTooLong;
    std::vector<float> feature(size_t(words), 0.0f);
    if (m_library->extractFeature(picturePath, picture.width(), picture.height(), int(picture.sizeInBytes()),
                                  feature.data())
        != 1)
        return NoFeature;
    m_words = words;
    m_hasFeature = true;
    m_armed = false;
    m_photo = picture;
    std::memset(m_person->characterCode, 0, sizeof m_person->characterCode);
    std::memcpy(m_person->characterCode, feature.data(), size_t(words) * sizeof(float));
    return Taken;
}

QString PersonEditFlow::validate(const Form &form) const
{
    if (form.name.isEmpty())
        return tr("Name is empty!");
    if (form.name.toUtf8().size() > NameBytes)
        return tr("Name is too long!");
    if (form.number.isEmpty())
        return tr("Number is empty!");
    if (form.number.toUtf8().size() > NumberBytes)
        return tr("Number is too long!");
    if (form.unit.isEmpty())
        return tr("Unit is empty!");
    if (form.unit.toUtf8().size() > UnitBytes)
        return tr("Unit is too long!");
    // A guest belongs to an organisation (ids from 1); only the black list has none.
    if (m_black ? m_person->org != -1 : m_person->org <= 0)
        return tr("Organization is empty!");
    if (!m_hasFeature)
        return tr("Feature is empty!");
    return QString();
}

PersonEditFlow::Save PersonEditFlow::save(const Form &form, QString *message)
{
    QString text = validate(form);
    Save outcome = Refused;
    if (text.isEmpty()) {
        PersonDBInfo &p = *m_person;
        Utf8Text::copy(p.name, form.name.toUtf8());
        Utf8Text::copy(p.certificate, form.number.toUtf8());
        Utf8Text::copy(p.company, form.unit.toUtf8());
        p.sex = form.sex;
        p.type = form.credential + 1;
        p.personId = m_store->getNextPersonId();
        // Written from the picture held since the capture, which may be gone
        // from the capture folder by now.
        const QByteArray path = m_photos.write(p.personId, m_photo).toUtf8();
        std::memset(p.picturePath, 0, sizeof p.picturePath);
        if (path.isEmpty() || path.size() >= int(sizeof p.picturePath)) {
            m_photos.remove(QString::fromUtf8(path));
            text = tr("The photo could not be written to %1!").arg(m_photos.folder());
            outcome = PhotoFailed;
        } else {
            Utf8Text::copy(p.picturePath, path);
            if (m_store->addPerson(p, m_words) != 0) {
                m_photos.remove(QString::fromUtf8(path));
                text = tr("The person could not be stored!");
                outcome = InsertFailed;
            } else {
                // The copy travels with request 903; its answer brings it back.
                m_library->addPerson(p.personId, FeatureCopies::make(p.characterCode, m_words));
                text = tr("Add Successfull!");
                outcome = Saved;
            }
        }
    }
    if (message)
        *message = text;
    return outcome;
}

void PersonEditFlow::resetForNext()
{
    m_person->reset();
    if (m_black)
        m_person->org = -1;
    m_hasFeature = false;
    m_armed = false;
    m_decodes.drop();
    m_photo = QImage();
}
