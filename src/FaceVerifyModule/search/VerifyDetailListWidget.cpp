/*
 * Shows the targets of one comparison as a row of pictures and reports the chosen one. setRecord()
 * stores a copy and starts a short timer; when it fires, incomplete targets are fetched and the
 * first is selected. Clicks and painting of the labels both arrive in the event filter, where a
 * label's index also names its target and its ShownPicture.
 */
#include "VerifyDetailListWidget.h"

#include "FaceTargetDownload.h"
#include "ShownPicture.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

const QSize kNormal(95, 110);
const QSize kChosen(100, 115);

QString pathOf(const FaceTargetInfo &target)
{
    return QString::fromUtf8(target.szTargetPath, int(qstrnlen(target.szTargetPath, sizeof target.szTargetPath)));
}

} // namespace

VerifyDetailListWidget::VerifyDetailListWidget(QWidget *parent) : QWidget(parent)
{
    // The 4-pixel margins leave 127 of the 135 pixels, enough for the chosen label's 115.
    setFixedHeight(135);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    for (int i = 0; i < QueryAlamrResult::MaxTargets; ++i) {
        auto *label = new QLabel(this);
        label->setFixedSize(kNormal);
        label->setStyleSheet(QStringLiteral("QLabel{ background-color:#dcdcdc; }"));
        label->installEventFilter(this);
        auto *picture = new ShownPicture(this);
        connect(picture, &ShownPicture::changed, label, qOverload<>(&QWidget::update));
        m_pictures << picture;
        m_labels << label;
        row->addWidget(label);
    }
}

void VerifyDetailListWidget::setRecord(const QueryAlamrResult &record)
{
    m_record = record;
    // The timer reads m_record when it fires, so two calls within the delay refresh twice, both
    // times with the later record.
    QTimer::singleShot(RefreshDelayMs, this, &VerifyDetailListWidget::onSlotRefreshAlarmPicture);
}

void VerifyDetailListWidget::resetSizes()
{
    for (QLabel *label : m_labels)
        label->setFixedSize(kNormal);
}

void VerifyDetailListWidget::onSlotRefreshAlarmPicture()
{
    const int count = m_record.targetCount();
    if (count == 0)
        return;
    const int device = m_record.deviceText().toInt();
    for (int i = 0; i < count; ++i) {
        FaceTargetInfo &target = m_record.targets[i];
        const QString path = pathOf(target);
        // A target is fetched if its name or path is empty, or if the path names a file that no
        // longer exists.
        if (!target.szName[0] || path.isEmpty() || !QFileInfo::exists(path))
            FaceTargetDownload::complete(device, target);
    }
    // Selected after the loop, so signalPicChanged carries the target as completed.
    selectTarget(0);
    update();
}

void VerifyDetailListWidget::selectTarget(int index)
{
    // Labels beyond the record's targets still take clicks; this check ignores them and keeps both
    // index accesses in range.
    if (index < 0 || index >= m_record.targetCount())
        return;
    resetSizes();
    m_current = index;
    m_labels[index]->setFixedSize(kChosen);
    m_labels[index]->update();
    emit signalPicChanged(m_record.targets[index]);
}

bool VerifyDetailListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The cast pointer is only compared, not used, so a watched object that is no label simply
    // gives -1.
    const int index = m_labels.indexOf(static_cast<QLabel *>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        selectTarget(index);
        return true;
    }
    if (event->type() == QEvent::Paint) {
        QLabel *label = m_labels[index];
        QPainter p(label);
        p.fillRect(label->rect(), QColor(QStringLiteral("#dcdcdc")));
        if (index < m_record.targetCount()) {
            // Asks at the label's present size, so the chosen picture is requested at 100x115 and
            // the others at 95x110.
            m_pictures[index]->ask(pathOf(m_record.targets[index]), label->size(), Qt::IgnoreAspectRatio);
            const QPixmap picture = m_pictures[index]->shownOr(QPixmap());
            if (!picture.isNull())
                p.drawPixmap(label->rect(), picture);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VerifyDetailListWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#dcdcdc")));
}
