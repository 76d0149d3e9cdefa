#ifndef MATCHRESULTWIDGET_H
#define MATCHRESULTWIDGET_H

#include <QPixmap>
#include <QWidget>

struct PersonDBInfo;
class PersonalInfoWidget;
class QLabel;

// The match result: the registered photo, the person's details and the
// pass tip (shown unless system/passtip is 1).
class MatchResultWidget : public QWidget
{
    Q_OBJECT
public:
    // How the pass tip reads: green lets the visitor through, a warning
    // (a black-list hit) stands out from it.
    enum TipKind { Approval, Warning };

    MatchResultWidget(int passTip, QWidget *parent = nullptr);

    // The person's photo; the desk's own picture when the file does not
    // load, never the photo of the person shown before.
    void setRegisteredPicture(const QString &picturePath);
    void showDefaultPhoto();
    void setPassTip(const QString &text, TipKind kind = Approval);
    void setSimilarityText(const QString &text);
    void setPerson(const PersonDBInfo &person);
    void clearPerson();
    void translateLanguage();

    PersonalInfoWidget *info() const { return m_info; }
    QLabel *passTipLabel() const { return m_tip; }
    QSize photoSize() const;
    // The photo the label shows.
    QPixmap shownPhoto() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPhoto();

    QPixmap m_photo;
    QLabel *m_title = nullptr;
    QLabel *m_photoLabel = nullptr;
    PersonalInfoWidget *m_info = nullptr;
    QLabel *m_tip = nullptr;
};

#endif
