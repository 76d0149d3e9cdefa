/*
 * Provides a frameless, application-modal window with a title tag, two buttons and a drawn
 * background, as a base to fill with content. Size, button height and button style come from the
 * caller, while texts and click handling are left open here. Having no title bar, it is dragged by
 * its own surface through the mouse handlers.
 */
#include "AccessDialog.h"

#include "Label.h"
#include "WidgetTools.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

AccessDialog::AccessDialog(const QSize &size, int buttonsY, const QString &buttonStyle)
    : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(size);
    setObjectName(QStringLiteral("accessregisterwidget"));
    setStyleSheet(QStringLiteral("QWidget#accessregisterwidget{background-color:white;}"));
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    setFont(f);
    m_title = new Label(QString(), this);
    m_title->setObjectName(QStringLiteral("m_title_label"));
    m_title->setStyleSheet(QStringLiteral("QLabel#m_title_label{color:#373738;background-color:#c0e7ff;"
                                          "border-style:solid;border-left-width:2px;border-left-color:#0682ec;}"));
    m_title->setGeometry(20, 20, 100, 22);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_cancel = new QPushButton(this);
    m_ok = new QPushButton(this);
    for (QPushButton *b : {m_cancel, m_ok}) {
        b->setFixedSize(65, 23);
        b->setStyleSheet(buttonStyle);
    }
    // The pair is 150 wide and centred: at width 400 the buttons start at 125 and 210, with a gap
    // of 20.
    m_cancel->move(width() / 2 - 75, buttonsY);
    m_ok->move(m_cancel->x() + 85, buttonsY);
}

void AccessDialog::setTitle(const QString &title)
{
    // The tag paints its own text, as wide as that needs.
    m_title->setTagText(title);
    m_title->setFixedWidth(qMax(100, m_title->width()));
}

// Returns at once, since show does not wait for the dialog to close; the owner serves only for
// centring.
void AccessDialog::showOver(const QWidget *owner)
{
    WidgetTools::CentreOver(this, owner);
    show();
    raise();
    activateWindow();
}

void AccessDialog::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(QStringLiteral(":/resourceManage/addpage"))
                             .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QWidget::paintEvent(event);
}

void AccessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressGlobal = event->globalPos();
        m_pressPos = pos();
    }
    QWidget::mousePressEvent(event);
}

void AccessDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Works from the press point in global coordinates, as local ones shift with the window.
    // Pressed at x 500 with the window at 400, a pointer at 520 puts it at 420.
    if (event->buttons() & Qt::LeftButton)
        move(m_pressPos + event->globalPos() - m_pressGlobal);
    QWidget::mouseMoveEvent(event);
}
