/*
 * Shows one face comparison at a time in a panel that is built once and refilled for each record.
 * setData stores the record, starts both picture loads, fills the texts from the first hit, and
 * sizes the overlay of further persons together with its button. Loaded pictures reach their
 * labels through the changed signals of the two ShownPicture objects. The overlay and its button
 * belong to no layout, so setData and resizeEvent both place them by hand from the panel's current
 * size. Two slots slide the overlay in and out, and the button is hidden while the overlay is
 * open.
 */
#include "NewVerifyDetailWidget.h"

#include "FaceMatchNames.h"
#include "FacePictures.h"
#include "MoreDetailWidget.h"
#include "ShownPicture.h"
#include "SimilarityBand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Face pictures keep the 79 x 91 shape of the library's.
const double kPictureAspect = 0.8681318681318682;

} // namespace

// Builds the panel without data; setData has to follow before it shows a comparison. Labels,
// layouts and overlay are children of the panel, so they go with it.
NewVerifyDetailWidget::NewVerifyDetailWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QLabel{ color:#333333; }"));
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(10, 2, 10, 2);
    main->setSpacing(0);

    m_timeCaption = new QLabel(tr("Time:"), this);
    m_timeValue = new QLabel(this);
    m_captured = new QLabel(this);
    m_library = new QLabel(this);
    // The labels stretch their pixmap to their own size, so a face keeps its shape only because
    // resizeEvent ties each label's width to its height.
    m_captured->setScaledContents(true);
    m_library->setScaledContents(true);
    // Decoded on a worker: a large capture holds no row of the list.
    m_capturedPicture = new ShownPicture(this);
    m_libraryPicture = new ShownPicture(this);
    // A capture that cannot be read shows the stand-in person; a library
    // picture that cannot leaves its place empty.
    connect(m_capturedPicture, &ShownPicture::changed, this, [this] {
        m_captured->setPixmap(m_capturedPicture->shownOr(QPixmap(QStringLiteral(":/common/demo-person"))));
    });
    connect(m_libraryPicture, &ShownPicture::changed, this,
            [this] { m_library->setPixmap(m_libraryPicture->shownOr(QPixmap())); });
    m_similarity = new QLabel(this);
    m_similarity->setFixedSize(97, 17);
    m_similarity->setAlignment(Qt::AlignCenter);
    // The band of rate 100 is also the one setData picks for a record without hits, so such a
    // record causes no style change on a new panel.
    m_similarity->setStyleSheet(SimilarityBand::styleOf(100));

    // Kept as a member because widthNeeded measures this column on its own.
    auto *left = m_left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(3);
    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(5);
    timeRow->addStretch();
    timeRow->addWidget(m_timeCaption);
    timeRow->addWidget(m_timeValue);
    timeRow->addStretch();
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(5);
    pictures->addWidget(m_captured);
    pictures->addWidget(m_library);
    auto *rateRow = new QHBoxLayout;
    rateRow->setSpacing(0);
    rateRow->addWidget(m_similarity);
    left->addLayout(timeRow);
    left->addLayout(pictures);
    left->addLayout(rateRow);

    m_channelCaption = new QLabel(tr("Channel:"), this);
    m_channelValue = new QLabel(this);
    m_deviceCaption = new QLabel(tr("Device:"), this);
    // The grid has no spacing: in a narrow hit column (a 1024 x 768 window)
    // the channel ran into "Device:" without this margin.
    m_deviceCaption->setContentsMargins(10, 0, 0, 0);
    m_deviceValue = new QLabel(this);
    m_nameCaption = new QLabel(tr("Name:"), this);
    m_nameValue = new QLabel(this);
    m_addressCaption = new QLabel(tr("Address:"), this);
    m_addressValue = new QLabel(this);
    m_addressValue->setWordWrap(true);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *where = new QGridLayout;
    where->setContentsMargins(0, 0, 0, 0);
    where->setSpacing(0);
    where->addWidget(m_channelCaption, 0, 0);
    where->addWidget(m_channelValue, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    where->addWidget(m_deviceCaption, 0, 3);
    where->addWidget(m_deviceValue, 0, 4, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    auto *who = new QGridLayout;
    who->setContentsMargins(15, 15, 15, 15);
    who->setSpacing(5);
    who->addWidget(m_nameCaption, 0, 0);
    who->addWidget(m_nameValue, 0, 1, 1, 5);
    who->addWidget(m_addressCaption, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    who->addWidget(m_addressValue, 1, 1, 2, 5, Qt::AlignLeft | Qt::AlignTop);
    right->addLayout(where);
    right->addLayout(who, 1);

    // The left column gets no stretch and the right one takes the spare width, so widening the
    // panel gives room to the texts, not to the pictures.
    main->addLayout(left, 0);
    main->addLayout(right, 2);

    // The overlay and the button stay out of the layouts: they float over the texts, and
    // widthNeeded must add the button's width itself.
    m_more = new MoreDetailWidget(this);
    m_more->hide();
    m_moreButton = new QToolButton(this);
    m_moreButton->setIcon(QIcon(QStringLiteral(":/compare/more")));
    m_moreButton->setIconSize(QSize(26, 22));
    m_moreButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_moreButton->setLayoutDirection(Qt::RightToLeft);
    m_moreButton->hide();
    connect(m_more, &MoreDetailWidget::signalReshowStatistic, this, &NewVerifyDetailWidget::onSlotClickedShowStatistic);
    connect(m_moreButton, &QToolButton::clicked, this, &NewVerifyDetailWidget::onSlotClickedShowMoreDetail);
}

// Replaces whatever the panel showed. The first hit is taken as the best match, and the others
// only count towards the button, so three hits give "similar target(2)". A record without hits
// keeps its capture, time, channel and device but has the person's fields emptied.
void NewVerifyDetailWidget::setData(const VerifyAlarmInfo &record)
{
    // A panel shows one row after another: everything of the last record goes.
    m_record = record;
    // The format string itself goes through tr, so a translation can change the order of date and
    // time.
    m_timeValue->setText(record.time.toString(tr("yyyy-MM-dd hh:mm:ss")));
    m_deviceValue->setText(FaceMatchNames::deviceName(record.deviceId));
    m_channelValue->setText(FaceMatchNames::channelName(record.deviceId, record.channel));
    m_capturedPicture->showFile(record.picturePath, FacePictures::panelSize(), Qt::KeepAspectRatio);
    int rate = 100;
    QString others;
    if (record.hits.isEmpty()) {
        // Without these clears a reused panel would show the previous record's person beside the
        // new capture.
        m_libraryPicture->clear();
        m_similarity->clear();
        m_nameValue->clear();
        m_addressValue->clear();
    } else {
        const VerifyAlarmInfo::VerifyPersonInfo &best = record.hits.first();
        m_libraryPicture->showFile(best.picturePath, FacePictures::panelSize(), Qt::KeepAspectRatio);
        rate = best.rate;
        m_similarity->setText(SimilarityBand::textOf(rate));
        m_nameValue->setText(best.name);
        m_addressValue->setText(best.address);
        if (record.hits.size() > 1)
            others = tr("similar target(%1)").arg(record.hits.size() - 1);
    }
    // Setting a style sheet polishes the label again: only when the band changes.
    const QString band = SimilarityBand::styleOf(rate);
    if (m_similarity->styleSheet() != band)
        m_similarity->setStyleSheet(band);
    // The button is measured again only when its text changes. The minimum width is the text plus
    // 42 pixels, of which the icon takes 26. With an empty text the old minimum stays, which does
    // not show because the button is hidden then.
    if (m_moreButton->text() != others) {
        m_moreButton->setText(others);
        if (!others.isEmpty())
            m_moreButton->setMinimumSize(m_moreButton->fontMetrics().horizontalAdvance(others) + 42, 24);
        m_moreButton->adjustSize();
    }
    m_more->setData(record);
    // An overlay left open for the last record must not cover the new one.
    m_more->hide();
    // Both placements come after the new record and button text are in: placeMore computes its
    // width from m_record's hits, and placeMoreButton needs the adjusted button size.
    placeMore();
    placeMoreButton();
    m_moreButton->setVisible(record.hits.size() > 1);
}

// Gives the larger of two needs: the minimum of the layout, and the left column plus the button,
// which the layout does not know of. With a left margin of 10, a column of 180 and a button of 120
// the second is 310. The right margin is left out because the button sits flush with the right
// edge.
int NewVerifyDetailWidget::widthNeeded()
{
    // The columns' own minimums as they stand now, the pictures' widths
    // of the last resize and the pictures just shown taken in.
    layout()->activate();
    int need = layout()->minimumSize().width();
    // isHidden asks for the button's own state; isVisible would also be false while the panel
    // itself is not on screen.
    if (!m_moreButton->isHidden())
        need = qMax(need, layout()->contentsMargins().left() + m_left->minimumSize().width() + m_moreButton->width());
    return need;
}

// Sizes the overlay before moving it, since its position is taken from its size. The width is the
// margins plus 100 per hit less 80, so three hits give 220 plus margins; no hits can make the sum
// negative, hence the floor of 0. A panel 150 high gets an overlay int(127.5) = 127 high, with its
// top at 150 - 127 - 10 = 13.
void NewVerifyDetailWidget::placeMore()
{
    const QMargins m = m_more->panelLayout()->contentsMargins();
    m_more->setFixedWidth(qMax(0, m.left() + m.right() + 100 * m_record.hits.size() - 80));
    m_more->setFixedHeight(int(height() * 0.85));
    m_more->move(width() - m_more->width() - 5, height() - m_more->height() - 10);
}

void NewVerifyDetailWidget::placeMoreButton()
{
    m_moreButton->move(width() - m_moreButton->width(), height() - m_moreButton->height() - 2);
}

// Slides the overlay in from beyond the right edge, where the panel clips it. The top and size
// come from placeMore; only x is animated, ending flush with the edge, without the gap of 5 that
// placeMore leaves.
void NewVerifyDetailWidget::onSlotClickedShowMoreDetail()
{
    m_moreButton->hide();
    m_more->raise();
    m_more->show();
    const QRect g = m_more->geometry();
    auto *slide = new QPropertyAnimation(m_more, "geometry", this);
    slide->setDuration(SlideMs);
    slide->setStartValue(QRect(width(), g.top(), g.width(), g.height()));
    slide->setEndValue(QRect(width() - g.width(), g.top(), g.width(), g.height()));
    slide->setEasingCurve(QEasingCurve::OutBack);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Slides the overlay out along the same path in reverse. It is hidden only when the animation has
// finished, since hiding it earlier would cut the movement short, and the button returns at that
// moment.
void NewVerifyDetailWidget::onSlotClickedShowStatistic()
{
    const QRect g = m_more->geometry();
    auto *slide = new QPropertyAnimation(m_more, "geometry", this);
    slide->setDuration(SlideMs);
    slide->setStartValue(QRect(width() - g.width(), g.top(), g.width(), g.height()));
    slide->setEndValue(QRect(width(), g.top(), g.width(), g.height()));
    slide->setEasingCurve(QEasingCurve::BezierSpline);
    connect(slide, &QPropertyAnimation::finished, this, [this] {
        m_more->hide();
        m_moreButton->raise();
        m_moreButton->show();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// The layout has already given the labels their new heights when this runs, so each width can be
// derived from the height: a label 100 high becomes int(86.8) = 86 wide. Fixing the width alters
// the layout's minimum, which is why widthNeeded activates the layout before reading it.
void NewVerifyDetailWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QLabel *picture : {m_captured, m_library})
        picture->setFixedWidth(int(picture->height() * kPictureAspect));
    placeMore();
    placeMoreButton();
}
