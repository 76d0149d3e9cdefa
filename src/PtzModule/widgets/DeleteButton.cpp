/*
 * Wraps a small picture button and a label, and turns its one click signal into one of two
 * meanings. The mode flag decides at click time: delete mode emits the stored id, add mode emits a
 * signal without one. A creator therefore sets mode, id, text and picture before the user can
 * click.
 */
#include "DeleteButton.h"

#include "PtzPictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

DeleteButton::DeleteButton(QWidget *parent)
    : QWidget(parent)
{
    PtzPictures::init();
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPixelSize(12);
    setFont(m_font);
    m_button = new QPushButton(this);
    m_button->setFixedSize(16, 16);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;background-image:url(:/pointPatro/add_hover);}"
        "QPushButton:hover,pressed{background:transparent;border:none;background-image:url(:/pointPatro/add);}"));
    m_label = new QLabel(this);
    m_label->setFixedSize(20, 16);
    m_label->setFont(m_font);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_button);
    m_layout->addWidget(m_label);
    connect(m_button, &QPushButton::clicked, this, &DeleteButton::del_buttonClicked);
}

// Both places of %1 are filled by the single arg() call, so a picture ":/x/delete" also needs a
// ":/x/delete_hover" beside it in the resources.
void DeleteButton::setIconImage(const QString &picture)
{
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;background-image:url(%1);}"
        "QPushButton:hover,pressed{background:transparent;border:none;background-image:url(%1_hover);}")
        .arg(picture));
}

void DeleteButton::setText(const QString &text)
{
    m_label->setText(text);
    if (text.isEmpty())
        m_label->hide();
}

// In delete mode an id that was never set goes out as 0.
void DeleteButton::del_buttonClicked()
{
    if (m_deleteMode)
        emit delBindData(m_id);
    else
        emit addClicked();
}
