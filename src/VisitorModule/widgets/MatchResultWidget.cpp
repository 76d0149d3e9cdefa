#include "MatchResultWidget.h"

#include "PictureFile.h"

#include "PersonalInfoWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char kDefaultPhoto[] = ":/vistor/match";
const int kHiddenTip = 1;
const char kTipStyle[] = "background-color:#edf1f7;color:%1;border-style:hidden;";
} // namespace

MatchResultWidget::MatchResultWidget(int passTip, QWidget *parent) : QWidget(parent)
{
    resize(800, 600);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    m_photo = QPixmap(QLatin1String(kDefaultPhoto)).scaled(200, 150);
    m_title = new QLabel(this);
    m_title->setFixedSize(100, 20);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_photoLabel = new QLabel(this);
    m_photoLabel->setMinimumSize(200, 150);
    m_photoLabel->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    m_photoLabel->setAlignment(Qt::AlignCenter);
    m_photoLabel->setPixmap(m_photo);
    m_info = new PersonalInfoWidget(this);
    m_tip = new QLabel(this);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setMinimumSize(500, 60);
    QFont tipFont = font();
    tipFont.setPixelSize(30);
    m_tip->setFont(tipFont);
    setPassTip(QString());
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(30, 20, 30, 20);
    column->addWidget(m_title);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_photoLabel);
    row->addWidget(m_info);
    column->addLayout(row);
    // Any value but 1 shows the tip.
    if (passTip == kHiddenTip)
        m_tip->hide();
    else
        column->addWidget(m_tip);
    translateLanguage();
}

void MatchResultWidget::translateLanguage()
{
    m_title->setText(tr("Match result:"));
    m_info->translateLanguage();
}

void MatchResultWidget::setRegisteredPicture(const QString &picturePath)
{
    m_photo = QPixmap::fromImage(PictureFile::read(picturePath, PictureFile::photos()));
    if (m_photo.isNull())
        showDefaultPhoto();
    else
        showPhoto();
}

// From the program's own pictures, which are no files.
void MatchResultWidget::showDefaultPhoto()
{
    m_photo = QPixmap(QLatin1String(kDefaultPhoto));
    showPhoto();
}

void MatchResultWidget::showPhoto()
{
    if (m_photo.isNull())
        return;
    const int side = qMax(200, width() / 4);
    m_photo = m_photo.scaled(side, side * 3 / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_photoLabel->resize(m_photo.size());
    m_photoLabel->setPixmap(m_photo);
}

QSize MatchResultWidget::photoSize() const
{
    return m_photo.size();
}

QPixmap MatchResultWidget::shownPhoto() const
{
    const QPixmap *shown = m_photoLabel->pixmap();
    return shown ? *shown : QPixmap();
}

void MatchResultWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showPhoto();
}

void MatchResultWidget::setPassTip(const QString &text, TipKind kind)
{
    m_tip->setText(text);
    m_tip->setStyleSheet(QString::fromLatin1(kTipStyle).arg(kind == Warning ? QLatin1String("#c62828")
                                                                             : QLatin1String("green")));
}
void MatchResultWidget::setSimilarityText(const QString &text) { m_info->setMemo(text); }
void MatchResultWidget::setPerson(const PersonDBInfo &person) { m_info->setPerson(person); }
void MatchResultWidget::clearPerson() { m_info->clear(); }
