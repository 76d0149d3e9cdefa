/*
 * Builds the buttons for one track row and translates their clicks into signals that carry the row
 * number. Run and stop share one place in the strip, with only one of them visible at a time. The
 * strip starts and deletes nothing itself: it switches its own buttons at once and leaves the work
 * to whoever listens.
 */
#include "LocusOperatorWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *smallButton(int size, const QString &tip, const QString &picture, QWidget *parent)
{
    QPushButton *b = new QPushButton(parent);
    b->setFixedSize(size, size);
    b->setToolTip(tip);
    // The style sheet repeats the size as min and max height, so that a height rule inherited from
    // a parent's sheet does not stretch the button.
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;min-height:%2px;max-height:%2px;"
                                    "padding:0px;border-image:url(%1);}").arg(picture).arg(size));
    return b;
}

}  // namespace

LocusOperatorWidget::LocusOperatorWidget(const LocusDBInfo &track, int row, QWidget *parent)
    : QWidget(parent), m_track(track), m_row(row)
{
    m_run = smallButton(13, tr("run locus"), QStringLiteral(":/ptz/small-start"), this);
    m_stop = smallButton(13, tr("stop locus"), QStringLiteral(":/ptz/small-stop"), this);
    m_stop->hide();
    m_delete = smallButton(16, tr("delete locus"), QStringLiteral(":/ptz/delete"), this);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_run);
    m_layout->addWidget(m_stop);
    m_layout->addSpacing(2);
    m_layout->addWidget(m_delete);
    m_layout->addSpacing(5);
    connect(m_run, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotStartLocusFunc);
    connect(m_stop, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotStopLocusFunc);
    connect(m_delete, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotDeleteLocusFunc);
}

// Changes the display only and emits nothing, so an owner can call it to match the real state.
void LocusOperatorWidget::showRunning(bool running)
{
    m_run->setVisible(!running);
    m_stop->setVisible(running);
}

void LocusOperatorWidget::onSlotStartLocusFunc()
{
    // Switched before the signals go out. A listener that cannot start the track can call
    // showRunning(false) from its slot and that state stays.
    showRunning(true);
    emit runClicked(m_row);
    emit signalSelectRow(m_row);
}

void LocusOperatorWidget::onSlotStopLocusFunc()
{
    showRunning(false);
    emit stopClicked(m_row);
    emit signalSelectRow(m_row);
}

// Selects the row before asking for deletion, the reverse of run and stop, so the selection is
// reported while the row still exists.
void LocusOperatorWidget::onSlotDeleteLocusFunc()
{
    emit signalSelectRow(m_row);
    emit signalDeleteLocus(m_row);
}
