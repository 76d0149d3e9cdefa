/*
 * Serves as a table cell holding its own copy of a comparison record, shown either as the captured
 * picture or as a detail button. The picture is painted through an event filter on the label,
 * which leaves the label's normal painting in place until a picture is available. A click on the
 * button first fills gaps in the record's targets, from the local store and then from the device,
 * and only then hands the record on by signal.
 */
#include "TranslateWidget.h"

#include "FaceTargetDownload.h"
#include "ShownPicture.h"
#include "SqlCompareDatabase.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

TranslateWidget::TranslateWidget(Mode mode, const QueryAlamrResult &record, QWidget *parent)
    : QWidget(parent), m_record(record)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(2);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(120, 76);
    m_picture->installEventFilter(this);
    m_shownPicture = new ShownPicture(this);
    connect(m_shownPicture, &ShownPicture::changed, m_picture, qOverload<>(&QWidget::update));
    m_button = new QPushButton(this);
    m_button->setFixedSize(72, 24);
    m_button->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid #bbbbbb;background-color:#ffffff; }"
                                           "QPushButton:hover{ border:1px solid #33b332; }"
                                           "QPushButton:pressed{ background-color:#dce4eb; }"));
    row->addWidget(m_picture, 0, Qt::AlignCenter);
    row->addWidget(m_button, 0, Qt::AlignCenter);
    column->addLayout(row);
    column->addSpacing(2);
    // Both children exist in either mode and one is hidden, so translateLanguage() and
    // detailButton() need no check of the mode.
    m_picture->setVisible(mode == PictureCell);
    m_button->setVisible(mode == DetailCell);
    connect(m_button, &QPushButton::clicked, this, &TranslateWidget::onSlotClickedDetailFunc);
    translateLanguage();
}

void TranslateWidget::translateLanguage()
{
    m_button->setText(tr("detail"));
}

bool TranslateWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint) {
        // Decoded on a worker as the cell first paints; painted again once read.
        m_shownPicture->ask(m_record.capturePath(), m_picture->size(), Qt::IgnoreAspectRatio);
        const QPixmap picture = m_shownPicture->shownOr(QPixmap());
        if (!picture.isNull()) {
            QPainter p(m_picture);
            p.drawPixmap(m_picture->rect(), picture);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Works on m_record in place, so a target completed by one click is skipped on the next.
void TranslateWidget::completeTargets()
{
    SqlCompareDatabase *store = SqlCompareDatabase::instance();
    const int device = m_record.deviceText().toInt();
    for (int i = 0; i < m_record.targetCount(); ++i) {
        FaceTargetInfo &target = m_record.targets[i];
        if (target.szName[0] && target.szTargetPath[0])
            continue;
        FaceTargetInfo *rows = nullptr;
        int count = 0;
        // The length is bounded by the array size, so an id that fills szTargetId without a
        // terminating zero is not read past its end.
        store->queryCompareTargets(QString::fromUtf8(target.szTargetId, int(qstrnlen(target.szTargetId, sizeof target.szTargetId))),
                                   &rows, &count);
        if (rows && count > 0) {
            // Only these four fields are taken from the stored row; the target's other fields,
            // such as nRate, stay as the record had them. The rows are freed after the copy.
            std::memcpy(target.szName, rows[0].szName, sizeof target.szName);
            std::memcpy(target.szAddress, rows[0].szAddress, sizeof target.szAddress);
            std::memcpy(target.szLicence, rows[0].szLicence, sizeof target.szLicence);
            std::memcpy(target.szTargetPath, rows[0].szTargetPath, sizeof target.szTargetPath);
            store->freeCompareTargets(rows, count);
            continue;
        }
        store->freeCompareTargets(rows, count);
        FaceTargetInfo fetched;
        if (!FaceTargetDownload::complete(device, target, &fetched))
            continue;
        if (fetched.szTargetId[0] && fetched.szTargetPath[0]) {
            // A copy is changed, so the record keeps its own nRate and szLicence while the stored
            // row gets zeros.
            FaceTargetInfo row = target;
            row.nRate = 0;
            std::memset(row.szLicence, 0, sizeof row.szLicence);
            store->addCompareTarget(row);
        }
    }
}

void TranslateWidget::onSlotClickedDetailFunc()
{
    completeTargets();
    // The pointer leads into this cell's own record and is valid only as long as the cell, so a
    // receiver that needs it longer must copy it.
    emit signalClickedRowDetail(&m_record, m_row);
}
