#ifndef MATCHRESULTWIDGET_H
#define MATCHRESULTWIDGET_H

#include <QPixmap>
#include <QWidget>

struct PersonDBInfo;
class PersonalInfoWidget;
class QLabel;
class ShownPicture;

// The match result: the registered photo, the person's details and the
// pass tip (shown unless system/passtip is 1).
class MatchResultWidget : public QWidget
{
    Q_OBJECT
public:
    MatchResultWidget(int passTip, QWidget *parent = nullptr);

    // The person's photo, decoded on a worker at the size shown with a
    // placeholder meanwhile; the desk's own picture when the file does not
    // load, never the photo of the person shown before (a photo still being
    // decoded for an earlier person is dropped).
    void setRegisteredPicture(const QString &picturePath);
    void showDefaultPhoto();
    void setPassTip(const QString &text);
    void setSimilarityText(const QString &text);
    void setPerson(const PersonDBInfo &person);
    void clearPerson();
    void translateLanguage();

    PersonalInfoWidget *info() const { return m_info; }
    QLabel *passTipLabel() const { return m_tip; }
    QSize photoSize() const;
    // The photo the label shows.
    QPixmap shownPhoto() const;
    // The registered photo as it is decoded.
    ShownPicture *photoLoad() const { return m_shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPhoto();

    ShownPicture *m_shown = nullptr;
    QPixmap m_photo;       // as the label shows it
    QString m_photoPath;   // the file m_photo was decoded from
    QLabel *m_title = nullptr;
    QLabel *m_photoLabel = nullptr;
    PersonalInfoWidget *m_info = nullptr;
    QLabel *m_tip = nullptr;
};

#endif
