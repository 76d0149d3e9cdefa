#include "TitleTabButton.h"

#include "Theme.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
const int CloseSize = 18;
// The close cross sits this far right of the picture's width.
const int CloseGap = 42;
}

TitleTabButton::TitleTabButton(const QString &picture, QWidget *parent) : QToolButton(parent)
{
    QPalette text = palette();
    text.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    setPalette(text);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QPixmap pixmap(picture);
    if (!pixmap.isNull()) {
        setIcon(pixmap);
        setIconSize(pixmap.size());
    }
    setAutoRaise(true);
    applyTextColour();
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &TitleTabButton::applyTextColour);
    setMouseTracking(true);

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("tabCloseButton"));
    m_close->setFixedSize(CloseSize, CloseSize);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"
                                          "QPushButton:hover, QPushButton:pressed{image:url(:/singleScreen/close);}"));
    m_close->hide();
    // Queued: the tab may be taken out of the bar while its close button is still in its click.
    connect(m_close, &QPushButton::clicked, this, &TitleTabButton::closeButtonClicked, Qt::QueuedConnection);
}

void TitleTabButton::setSelected(bool selected)
{
    m_selected = selected;
    applyTextColour();
    update();
}

void TitleTabButton::applyTextColour()
{
    // The designed light grey reads 1.97:1 over the selected shade on the
    // built-in skin's blue bar; that one tab's text is white (2.4:1). On
    // picture skins the grey reads as it is.
    const bool lighter = m_selected && Theme::instance()->isDefaultSkin();
    const QString colour = lighter ? QStringLiteral("white") : QStringLiteral("rgb(230,230,230)");
    if (colour == m_textColour)
        return;
    m_textColour = colour;
    // Every state spelled out and no border: otherwise the style paints its
    // own hover panel, which a transparent background turns black.
    // The text colour is spelled out too: the application's style sheet
    // would otherwise paint it dark on the dark bar.
    setStyleSheet(QStringLiteral("QToolButton, QToolButton:hover, QToolButton:pressed"
                                 "{ background:transparent; border:none; color:%1; }")
                      .arg(colour));
}

void TitleTabButton::showCloseButton()
{
    m_close->show();
}

bool TitleTabButton::hasCloseButton() const
{
    return !m_close->isHidden();
}

bool TitleTabButton::isDragOutDistance(const QPoint &screenPos) const
{
    const QPoint travel = screenPos - m_pressScreenPos;
    return qAbs(travel.x()) > width() / 2 || qAbs(travel.y()) > height() / 2;
}

void TitleTabButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressScreenPos = event->globalPos();
    m_pressed = true;
    setSelected(true);
    emit clicked(false);
}

void TitleTabButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton || !m_pressed || !m_dragOutEnabled
        || (event->globalPos() - m_pressScreenPos).manhattanLength() < QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    // The drag carries no data: it only lets the tab follow the pointer.
    auto *drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // The drag loop swallowed the release.
    finishPress(QCursor::pos());
}

void TitleTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    finishPress(event->globalPos());
}

void TitleTabButton::finishPress(const QPoint &screenPos)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragOutEnabled && isDragOutDistance(screenPos))
        emit dragOut();
}

void TitleTabButton::paintEvent(QPaintEvent *event)
{
    if (m_selected) {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
        shade.setColorAt(0, QColor(230, 230, 230, 0));
        shade.setColorAt(0.5, QColor(230, 230, 230, 100));
        shade.setColorAt(1, QColor(230, 230, 230, 150));
        painter.setBrush(shade);
        painter.drawRect(rect());
    }
    QToolButton::paintEvent(event);
}

void TitleTabButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    const int pictureWidth = icon().isNull() ? 0 : iconSize().width();
    m_close->move(pictureWidth + CloseGap, 0);
}
