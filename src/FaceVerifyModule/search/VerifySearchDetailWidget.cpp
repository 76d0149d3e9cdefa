/*
 * Shows one recorded comparison in a frameless window: the captured picture beside a library face,
 * with similarity, name and address, above a strip of the record's targets. setData() hands the
 * record to the strip, and the strip's signalPicChanged brings a target to onSlotShowPicture().
 * The arrows only move the strip's selection, so the strip stays the one place that decides which
 * target is shown. Both pictures are drawn from eventFilter() onto plain labels, through
 * ShownPicture objects whose changed signal asks for another paint. A target without a picture
 * path is looked up in the comparison store while its area paints.
 */
#include "VerifySearchDetailWidget.h"

#include "ShownPicture.h"
#include "SimilarityBand.h"
#include "SqlCompareDatabase.h"
#include "Utf8Text.h"
#include "VerifyDetailListWidget.h"
#include "WindowTranslucency.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString barStyle(int rate)
{
    return QStringLiteral("QLabel{ border:none;background:%1; }").arg(SimilarityBand::colourOf(rate));
}

QLabel *caption(QWidget *parent, int width = 0)
{
    auto *label = new QLabel(parent);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

VerifySearchDetailWidget::VerifySearchDetailWidget(QWidget *parent) : QWidget(parent)
{
    // Qt::Window makes this a window of its own even with a parent. Without a system frame it has
    // no title bar, hence the close button and the dragging in the mouse handlers.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);
    resize(500, 460);
    setStyleSheet(QStringLiteral("QWidget{ color:#434343; font-size:12px; font-family:\"微软雅黑\"; }"));

    auto *outer = new QVBoxLayout(this);
    // These 5 pixels on each side are where paintEvent() draws the shadow; contents placed there
    // would cover it.
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setFixedHeight(34);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{ background:#ecf5fb; border:none; border-bottom:1px solid #dce4eb; }"));
    // A layout inside the title label puts the close button at its right end while the label's own
    // text stays centred.
    auto *titleRow = new QHBoxLayout(m_title);
    titleRow->setContentsMargins(0, 0, 10, 0);
    titleRow->addStretch();
    m_close = new QPushButton(m_title);
    m_close->setFixedSize(12, 12);
    m_close->setStyleSheet(QStringLiteral("QPushButton{ border:none;background:transparent;image:url(:/sysButton/exit); }"
                                          "QPushButton:hover{ image:url(:/sysButton/exit_hover); }"
                                          "QPushButton:pressed{ image:url(:/sysButton/exit-pressed); }"));
    titleRow->addWidget(m_close);
    outer->addWidget(m_title);
    outer->addSpacing(26);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(5, 5, 5, 5);
    m_left = new QPushButton(this);
    m_right = new QPushButton(this);
    for (QPushButton *arrow : {m_left, m_right})
        arrow->setFixedSize(21, 35);
    m_left->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/common/arrow-left); }"
                                         "QPushButton:hover{ image:url(:/common/arrow-left_hover); }"));
    m_right->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/common/arrow-right); }"
                                          "QPushButton:hover{ image:url(:/common/arrow-right_hover); }"));
    auto *panel = new QLabel(this);
    panel->setFixedSize(490, 220);
    panel->setStyleSheet(QStringLiteral("QLabel{ background:#ecf5fb; border:1px solid #dce4eb; }"));
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(0);
    auto *pictures = new QVBoxLayout;
    auto *captions = new QHBoxLayout;
    auto *areas = new QHBoxLayout;
    m_capturedCaption = caption(panel, 110);
    m_libraryCaption = caption(panel, 110);
    m_captured = new QLabel(panel);
    m_library = new QLabel(panel);
    // Decoded on a worker as the areas first paint; painted again once read.
    m_capturedPicture = new ShownPicture(this);
    m_libraryPicture = new ShownPicture(this);
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments, which
    // repaints the whole label.
    connect(m_capturedPicture, &ShownPicture::changed, m_captured, qOverload<>(&QWidget::update));
    connect(m_libraryPicture, &ShownPicture::changed, m_library, qOverload<>(&QWidget::update));
    for (QLabel *l : {m_capturedCaption, m_libraryCaption}) {
        l->setFixedHeight(34);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("QLabel{ border:none; }"));
    }
    for (QLabel *l : {m_captured, m_library}) {
        l->setFixedSize(110, 130);
        // The filter lets this window paint the pictures without a label subclass.
        l->installEventFilter(this);
    }
    captions->addSpacing(28);
    captions->addWidget(m_capturedCaption);
    captions->addSpacing(29);
    captions->addWidget(m_libraryCaption);
    captions->addSpacing(28);
    areas->addSpacing(28);
    areas->addWidget(m_captured);
    areas->addSpacing(29);
    areas->addWidget(m_library);
    areas->addSpacing(28);
    pictures->addLayout(captions);
    pictures->addLayout(areas);
    auto *barRow = new QHBoxLayout;
    m_similarity = new QLabel(panel);
    m_similarity->setFixedSize(95, 15);
    m_similarity->setAlignment(Qt::AlignCenter);
    // Gives the bar a colour before any target has been shown; onSlotShowPicture() then sets it
    // from the target's own rate.
    m_similarity->setStyleSheet(barStyle(100));
    barRow->addStretch();
    barRow->addSpacing(20);
    barRow->addWidget(m_similarity);
    barRow->addSpacing(20);
    pictures->addLayout(barRow);
    panelRow->addLayout(pictures);
    auto *texts = new QGridLayout;
    m_nameCaption = caption(panel, 60);
    m_addressCaption = caption(panel, 60);
    m_addressCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_name = new QLabel(panel);
    m_address = new QLabel(panel);
    m_address->setWordWrap(true);
    m_address->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (QLabel *l : {m_nameCaption, m_addressCaption, m_name, m_address})
        l->setStyleSheet(QStringLiteral("QLabel{ border:none; }"));
    texts->setContentsMargins(0, 50, 5, 5);
    texts->addWidget(m_nameCaption, 0, 0);
    texts->addWidget(m_name, 0, 1);
    texts->setRowMinimumHeight(1, 10);
    texts->addWidget(m_addressCaption, 2, 0);
    texts->addWidget(m_address, 2, 1);
    // The empty last row takes the spare height and keeps the name and address together at the
    // top.
    texts->setRowStretch(3, 1);
    panelRow->addLayout(texts, 1);
    middle->addSpacing(10);
    middle->addWidget(m_left);
    middle->addSpacing(10);
    middle->addWidget(panel);
    middle->addSpacing(10);
    middle->addWidget(m_right);
    middle->addSpacing(10);
    outer->addLayout(middle);
    outer->addSpacing(26);
    m_strip = new VerifyDetailListWidget(this);
    outer->addWidget(m_strip);
    outer->addStretch();

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_left, &QPushButton::clicked, this, &VerifySearchDetailWidget::onSlotLeftPicture);
    connect(m_right, &QPushButton::clicked, this, &VerifySearchDetailWidget::onSlotRightPicture);
    connect(m_strip, &VerifyDetailListWidget::signalPicChanged, this, &VerifySearchDetailWidget::onSlotShowPicture);
    translateLanguage();
}

void VerifySearchDetailWidget::translateLanguage()
{
    m_title->setText(tr("Compare detail"));
    m_close->setToolTip(tr("Close"));
    m_capturedCaption->setText(tr("captured pic"));
    m_libraryCaption->setText(tr("library face"));
    m_nameCaption->setText(tr("name:"));
    m_addressCaption->setText(tr("address:"));
}

void VerifySearchDetailWidget::onSlotLeftPicture()
{
    // Stops at the first target, and does nothing either when the index is negative.
    if (m_strip->currentIndex() > 0)
        m_strip->selectTarget(m_strip->currentIndex() - 1);
}

void VerifySearchDetailWidget::onSlotRightPicture()
{
    // The bound is the number of places a record can have, not the number of targets this one
    // holds.
    if (m_strip->currentIndex() < QueryAlamrResult::MaxTargets - 1)
        m_strip->selectTarget(m_strip->currentIndex() + 1);
}

// Switches the window to another record. The old target's id and path are cleared so that the
// library area cannot paint or look up a face of the previous record.
void VerifySearchDetailWidget::setData(QueryAlamrResult record)
{
    m_capturePath = record.capturePath();
    m_targetId.clear();
    m_targetName.clear();
    m_targetPath.clear();
    // update() only schedules a paint, so both areas are painted after this method has finished
    // and see the new record's state.
    m_captured->update();
    m_library->update();
    // Comes last: should the strip announce a target from within this call, clearing the fields
    // afterwards would wipe it.
    m_strip->setRecord(record);
}

// Takes over the target the strip announces. Its path may be empty; the scheduled paint then looks
// the target up by its id.
void VerifySearchDetailWidget::onSlotShowPicture(const FaceTargetInfo &target)
{
    m_targetId = Utf8Text::read(target.szTargetId);
    m_targetName = Utf8Text::read(target.szName);
    m_targetAddress = Utf8Text::read(target.szAddress);
    m_targetPath = Utf8Text::read(target.szTargetPath);
    m_name->setText(m_targetName);
    m_address->setText(m_targetAddress);
    m_similarity->setText(SimilarityBand::textOf(target.nRate));
    m_similarity->setStyleSheet(barStyle(target.nRate));
    m_library->update();
}

// Returns true when the library area has been dealt with and the label must not paint itself,
// false when there is neither a path nor an id. With a path it draws the picture; with an id alone
// it asks the store and leaves the drawing to the next paint.
bool VerifySearchDetailWidget::paintLibraryFace()
{
    if (!m_targetPath.isEmpty()) {
        QPainter p(m_library);
        // Asked at every paint with the label's size. Until the picture has been read, shownOr()
        // returns the null pixmap given to it and nothing is drawn; the changed signal brings the
        // next paint.
        m_libraryPicture->ask(m_targetPath, m_library->size(), Qt::IgnoreAspectRatio);
        const QPixmap picture = m_libraryPicture->shownOr(QPixmap());
        if (!picture.isNull())
            p.drawPixmap(m_library->rect(), picture);
        return true;
    }
    if (m_targetId.isEmpty())
        return false;
    SqlCompareDatabase *store = SqlCompareDatabase::instance();
    FaceTargetInfo *rows = nullptr;
    int count = 0;
    store->queryCompareTargets(m_targetId, &rows, &count);
    // The texts are copied into the members here because the rows are given back right after.
    if (rows && count > 0) {
        m_targetName = Utf8Text::read(rows[0].szName);
        m_targetAddress = Utf8Text::read(rows[0].szAddress);
        m_targetPath = Utf8Text::read(rows[0].szTargetPath);
    }
    store->freeCompareTargets(rows, count);
    // Only a picture the store supplied is worth another paint; a stored
    // target without one would be asked for again and again.
    if (!m_targetPath.isEmpty())
        m_library->update();
    // Nothing has been drawn this time. If the store supplied a path, the paint scheduled above
    // finds it and takes the first branch.
    return true;
}

// Returning true for a paint event keeps the QLabel from painting, so the picture drawn here is
// all the area shows. With no capture path, and for every other kind of event, the label goes on
// as usual.
bool VerifySearchDetailWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        if (watched == m_captured && !m_capturePath.isEmpty()) {
            // A painter may be opened on the label here because its own paint event is being
            // delivered at this moment.
            QPainter p(m_captured);
            m_capturedPicture->ask(m_capturePath, m_captured->size(), Qt::IgnoreAspectRatio);
            const QPixmap picture = m_capturedPicture->shownOr(QPixmap());
            if (!picture.isNull())
                p.drawPixmap(m_captured->rect(), picture);
            return true;
        }
        if (watched == m_library && paintLibraryFace())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VerifySearchDetailWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Kept relative to the window's corner, so the point that was grabbed stays under the
        // cursor. Grabbed at (40, 20) and dragged to (640, 320) on the screen, the window moves to
        // (600, 300).
        m_pressAt = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void VerifySearchDetailWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves also arrive while another button is held; the flag limits dragging to the left one.
    if (m_dragging)
        move(event->globalPos() - m_pressAt);
    QWidget::mouseMoveEvent(event);
}

void VerifySearchDetailWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

// Draws the frame first and the white body over it. When paintOpaqueFrame() returns true, the
// shadow is skipped.
void VerifySearchDetailWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white)) {
        // Each round draws a rectangle one pixel further out and fainter: the alpha runs 100, 50,
        // 29, 13, 0. The outermost starts at 1 and, in a window 500 wide, is 498 wide, so it stays
        // inside the margin.
        for (int k = 0; k < 5; ++k) {
            const int alpha = int(100 - 50 * std::sqrt(double(k)));
            // A fifth step outward would give a negative alpha, which is not a valid colour value;
            // qMax keeps it at 0 if the loop is ever lengthened.
            p.setPen(QColor(0, 0, 0, qMax(0, alpha)));
            p.drawRect(5 - k, 5 - k, width() - 10 + 2 * k, height() - 10 + 2 * k);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by the same 5 pixels as the layout's margins; the two have to change together, along
    // with the shadow's rectangles.
    p.fillRect(QRect(5, 5, width() - 10, height() - 10), Qt::white);
}
