/*
 * Shows a matched person's registered photo beside their details, with a large verdict text below.
 * Photo requests go to m_shown, whose changed signal leads to showPhoto, the one place that puts a
 * picture on the label. A load that fails falls back to the built-in picture, and a resize asks
 * for the same path at the new size. Texts about the person are passed on to m_info.
 */
#include "MatchResultWidget.h"

#include "PersonalInfoWidget.h"
#include "ShownPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Also the mark by which showPhoto knows that the fallback itself has failed.
const char kDefaultPhoto[] = ":/vistor/match";
const int kHiddenTip = 1;

// The photo follows the panel's width, four photos to it, never smaller than 200 by 150.
QSize photoSizeFor(int panelWidth)
{
    // A panel 1000 wide gives 250 by 187, the height cut to a whole pixel; up to 800 wide it stays
    // 200 by 150.
    const int side = qMax(200, panelWidth / 4);
    return QSize(side, side * 3 / 4);
}
} // namespace

MatchResultWidget::MatchResultWidget(int passTip, QWidget *parent) : QWidget(parent)
{
    // Sized before the first photo is requested, since photoSizeFor works from the width.
    resize(800, 600);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    m_title = new QLabel(this);
    m_title->setFixedSize(100, 20);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_photoLabel = new QLabel(this);
    m_photoLabel->setMinimumSize(200, 150);
    m_photoLabel->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    m_photoLabel->setAlignment(Qt::AlignCenter);
    m_shown = new ShownPicture(this);
    // Connected after the label exists and before the first request, because showPhoto writes to
    // the label as soon as a change is reported.
    connect(m_shown, &ShownPicture::changed, this, &MatchResultWidget::showPhoto);
    showDefaultPhoto();
    m_info = new PersonalInfoWidget(this);
    m_tip = new QLabel(this);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setMinimumSize(500, 60);
    QFont tipFont = font();
    tipFont.setPixelSize(30);
    m_tip->setFont(tipFont);
    // One look for every verdict, "BLACK!" too: the words tell them apart.
    m_tip->setStyleSheet(QStringLiteral("background-color:#edf1f7;color:green;border-style:hidden;"));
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
    m_shown->showFile(picturePath, photoSizeFor(width()), Qt::IgnoreAspectRatio);
}

// From the program's own pictures, which are no files: shown at once.
void MatchResultWidget::showDefaultPhoto()
{
    m_shown->showFile(QLatin1String(kDefaultPhoto), photoSizeFor(width()), Qt::IgnoreAspectRatio);
}

// Follows the state of m_shown. Empty and Failed leave the label alone here; the other two states
// set m_photo and fall through to the label update.
void MatchResultWidget::showPhoto()
{
    const QSize size = m_shown->shownSize();
    switch (m_shown->state()) {
    case ShownPicture::State::Empty:
        return;
    case ShownPicture::State::Failed:
        // A photo that does not load never leaves the last person's shown.
        if (m_shown->path() != QLatin1String(kDefaultPhoto))
            showDefaultPhoto();
        return;
    case ShownPicture::State::Loading:
        // The same photo read again at a new panel width stays meanwhile.
        m_photo = m_photoPath == m_shown->path() && !m_photo.isNull()
                      ? m_photo.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      : ShownPicture::placeholder(size);
        break;
    case ShownPicture::State::Shown:
        m_photo = m_shown->pixmap();
        // Kept with the decoded photo, so a later Loading state can tell a new size from a new
        // person.
        m_photoPath = m_shown->path();
        break;
    }
    m_photoLabel->resize(m_photo.size());
    m_photoLabel->setPixmap(m_photo);
}

QSize MatchResultWidget::photoSize() const
{
    return m_photo.size();
}

QPixmap MatchResultWidget::shownPhoto() const
{
    return m_photoLabel->pixmap(Qt::ReturnByValue);
}

void MatchResultWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = photoSizeFor(width());
    const ShownPicture::State state = m_shown->state();
    // Read again only when the size really changes: widths 1000 and 1003 both give 250 by 187.
    // After Empty or Failed there is no photo to read again.
    if (size != m_shown->shownSize() && (state == ShownPicture::State::Shown || state == ShownPicture::State::Loading))
        m_shown->showFile(m_shown->path(), size, Qt::IgnoreAspectRatio);
}

void MatchResultWidget::setPassTip(const QString &text)
{
    m_tip->setText(text);
}
// Uses the memo field, which setPerson fills with the person's note. The later call wins, so the
// similarity has to be set after the person.
void MatchResultWidget::setSimilarityText(const QString &text) { m_info->setMemo(text); }
void MatchResultWidget::setPerson(const PersonDBInfo &person) { m_info->setPerson(person); }
// Empties the details, the similarity text included; photo and tip stay as they are.
void MatchResultWidget::clearPerson() { m_info->clear(); }
