#include "ShadowPop.h"

#include "ShadowFramePainter.h"
#include "VmsResources.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

ShadowPop::ShadowPop(QWidget *parent, bool shadow)
    : QDialog(parent)
    , m_shadow(shadow && WindowTranslucency::available())
{
    initResources();
    m_shadowPixmap.load(QStringLiteral(":/resourceManage/addpage"));
    m_titleLabel = new QLabel(this);
    m_closeButton = new QPushButton(this);
    if (m_shadow)
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);

    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#EBF6FB;image:url(:/sysButton/exit);color:#cdcdcd;border:none;}"
        "QPushButton:hover{image:url(:/sysButton/exit-hover);color:#cdcdcd;}"));
    m_closeButton->setFixedSize(20, 20);
    // Enter in a field must never reach the close button: it is no default
    // button and takes no focus.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("background-color:#EBF6FB"));
    m_titleLabel->setFixedHeight(30);

    // signalClose reaches its receivers while the dialog is still open.
    connect(m_closeButton, &QPushButton::clicked, this, &ShadowPop::signalClose);
    connect(m_closeButton, &QPushButton::clicked, this, &ShadowPop::close);
}

ShadowPop::~ShadowPop() = default;

void ShadowPop::placeTitleBar()
{
    const int w = width();
    m_titleLabel->setFixedWidth(qMax(0, w - 60));
    m_titleLabel->move(w / 2 - m_titleLabel->width() / 2, m_shadow ? 7 : 2);
    m_closeButton->move(w - 30, 10);
}

void ShadowPop::setTitleText(const QString &text)
{
    placeTitleBar();
    m_titleLabel->setText(text);
}

void ShadowPop::resizeEvent(QResizeEvent *)
{
    if (!m_titleLabel || !m_closeButton)
        return;
    placeTitleBar();
}

void ShadowPop::setVisible(bool visible)
{
    // Placed by the client over its parent's window, or without a parent
    // over its host's: Qt would centre a parentless dialog over the screen,
    // far from a page in a window of its own, and without a window manager
    // there is often no active window to go by.
    WidgetTools::SetVisibleCentredOver(this, visible, parentWidget() ? parentWidget() : m_host.data(),
                                       [this](bool v) { QDialog::setVisible(v); });
}

void ShadowPop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (m_shadow)
        ShadowFramePainter::drawShadow(painter, m_shadowPixmap, w, h);

    const QColor white(255, 255, 255, 255);
    painter.setPen(white);
    painter.setBrush(white);
    painter.drawRect(m_shadow ? QRect(5, 5, w - 10, h - 10) : QRect(0, 0, w, h));

    const QColor strip(QStringLiteral("#EBF6FB"));
    painter.setPen(strip);
    painter.setBrush(strip);
    painter.drawRect(m_shadow ? QRect(5, 5, w - 10, 33) : QRect(0, 0, w, 33));

    painter.setPen(QColor(QStringLiteral("#DAE5EA")));
    if (m_shadow)
        painter.drawLine(5, 39, w - 5, 39);
    else
        painter.drawLine(0, 34, w - 5, 34);

    if (!m_shadow) {
        painter.setPen(QColor(170, 173, 176));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(0, 0, w - 1, h - 1));
    }
}
