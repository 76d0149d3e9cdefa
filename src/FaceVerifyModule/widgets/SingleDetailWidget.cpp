/*
 * Stacks a name row, a scaled picture and a similarity text, and setData fills all three for one
 * person. The picture takes a detour: setData hands the path to ShownPicture, whose changed signal
 * then puts the pixmap on the label. resizeEvent gives the picture whatever space the other two
 * rows leave.
 */
#include "SingleDetailWidget.h"

#include "FacePictures.h"
#include "ShownPicture.h"
#include "SimilarityBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

SingleDetailWidget::SingleDetailWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QLabel{ color:#333333; }"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_caption = new QLabel(tr("Name:"), this);
    m_name = new QLabel(this);
    m_picture = new QLabel(this);
    m_picture->setScaledContents(true);
    m_shown = new ShownPicture(this);
    connect(m_shown, &ShownPicture::changed, this, [this] { m_picture->setPixmap(m_shown->shownOr(QPixmap())); });
    m_similarity = new QLabel(this);
    m_similarity->setAlignment(Qt::AlignCenter);
    m_similarity->setStyleSheet(SimilarityBand::styleOf(100));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_caption, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_name, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addLayout(row);
    m_layout->addWidget(m_picture);
    m_layout->addWidget(m_similarity);
}

void SingleDetailWidget::setData(const VerifyAlarmInfo::VerifyPersonInfo &hit)
{
    m_name->setText(hit.name);
    m_name->setToolTip(hit.name);
    m_shown->showFile(hit.picturePath, FacePictures::panelSize(), Qt::KeepAspectRatio);
    m_similarity->setText(SimilarityBand::textOf(hit.rate));
}

void SingleDetailWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QMargins m = m_layout->contentsMargins();
    const int nameRow = qMax(m_caption->sizeHint().height(), m_name->sizeHint().height());
    // Three stacked items have two gaps, hence twice the spacing. With height 200, a name row and
    // a similarity label of 16 each, spacing 2 and no margins, the picture gets 200 - 16 - 16 - 4
    // = 164. The floor of 0 keeps a very small widget from asking for a negative size.
    m_picture->setFixedHeight(qMax(0, height() - nameRow - m_similarity->height() - 2 * m_layout->spacing() - m.top() - m.bottom()));
    m_picture->setFixedWidth(qMax(0, width() - m.left() - m.right()));
}
