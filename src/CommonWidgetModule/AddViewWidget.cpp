/*
 * Collects a view name in a frameless pop-up and hands it over by signal. Save emits the text and
 * closes; Cancel closes without a signal, so the opener hears only of a confirmed name. The pop-up
 * paints its own border and follows a left-button drag, using the positions recorded at the press.
 */
#include "AddViewWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

AddViewWidget::AddViewWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(240, 120);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    // close() also deletes the pop-up, so it must be created with new, and pointers to it or its
    // line edit must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown by window lists and task bars even though the frame is hidden.
    setWindowTitle(tr("Save view"));

    m_label = new QLabel(tr("Add view:"), this);
    m_label->setGeometry(8, 35, 75, 20);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_edit = new QLineEdit(this);
    m_edit->setGeometry(93, 35, 130, 20);
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid lightgray;}"));

    m_save = new QPushButton(tr("Save"), this);
    m_save->setGeometry(25, 75, 80, 23);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(130, 75, 80, 23);
    // Only the two buttons end the dialog: Enter in the line must not
    // trigger a default button.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    connect(m_save, &QPushButton::clicked, this, &AddViewWidget::saveViewSlot);
    connect(m_cancel, &QPushButton::clicked, this, &AddViewWidget::cancelSlot);
}

void AddViewWidget::setViewName(const QString &name)
{
    m_edit->setText(name);
}

// The count is only held here for the opener to read back through windowCount(); nothing in the
// pop-up depends on it.
void AddViewWidget::focusName(int windowCount)
{
    m_windowCount = windowCount;
    m_edit->setFocus();
}

void AddViewWidget::saveViewSlot()
{
    // Emitted before close() and without any check, so an empty name is passed on too.
    emit addNewPlanViewSignal(m_edit->text());
    close();
}

void AddViewWidget::cancelSlot()
{
    m_edit->clear();
    close();
}

void AddViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_windowPos = pos();
        m_cursorPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void AddViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Start position plus the cursor's travel: a window at (100, 100) pressed at (150, 120) and
    // dragged to (170, 125) moves to (120, 105).
    if (m_pressed)
        move(m_windowPos + (event->globalPos() - m_cursorPos));
    QWidget::mouseMoveEvent(event);
}

void AddViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void AddViewWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(5, 131, 236), 2));
    p.drawLine(0, 1, width(), 1);
    p.setPen(QPen(QColor(233, 233, 234), 1));
    p.drawLine(5, 15, width() - 5, 15);
    p.setPen(QPen(QColor(170, 173, 175), 1));
    // The grey edges come after the blue top line and cover its ends. Line end points are
    // inclusive, hence the - 1 to stay inside the widget.
    p.drawLine(0, 0, 0, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
