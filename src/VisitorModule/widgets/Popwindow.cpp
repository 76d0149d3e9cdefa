/*
 * Asks for one name in a frameless dialog and hands it out through signalName. OK and Enter both
 * run onOk, which turns down an empty field and keeps the dialog open; Cancel closes it without a
 * signal.
 */
#include "Popwindow.h"

#include "ZMessageBox.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

Popwindow::Popwindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Closing also deletes the dialog, so it must be created with new and not be used after OK or
    // Cancel.
    setAttribute(Qt::WA_DeleteOnClose);
    m_edit = new QLineEdit(this);
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_edit, 0, 0, 1, 2);
    grid->addWidget(m_ok, 1, 0);
    grid->addWidget(m_cancel, 1, 1);
    m_edit->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &Popwindow::onOk);
    connect(m_edit, &QLineEdit::returnPressed, this, &Popwindow::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void Popwindow::onOk()
{
    if (m_edit->text().isEmpty()) {
        ZMessageBox::showMessage(tr("Name is empty!"), ZMessageBox::Ok);
        return;
    }
    emit signalName(m_edit->text());
    close();
}

void Popwindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(7, 130, 237));
    // A one-pixel outline is drawn one pixel past the rectangle's right and bottom, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
