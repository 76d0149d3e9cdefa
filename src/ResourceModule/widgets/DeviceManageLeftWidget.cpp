/*
 * Draws a vertical menu of three buttons and reports which one was pressed. Each click runs a slot
 * that first restyles the buttons through choose and then emits the matching signal, so the
 * highlight is already right when the receiver switches pages. The highlight lives only in the
 * style sheets; no field records the current choice.
 */
#include "DeviceManageLeftWidget.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

DeviceManageLeftWidget::DeviceManageLeftWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(100, 400);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    auto make = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setFixedSize(125, 35);
        b->setFont(font);
        return b;
    };
    m_encoder = make(tr("Encoder"));
    m_decoder = make(tr("Decoder"));
    m_server = make(tr("VerifyServer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_encoder);
    layout->addWidget(m_decoder);
    layout->addWidget(m_server);
    layout->addStretch();
    connect(m_encoder, &QPushButton::clicked, this, &DeviceManageLeftWidget::encoderslot);
    connect(m_decoder, &QPushButton::clicked, this, &DeviceManageLeftWidget::decoderslot);
    connect(m_server, &QPushButton::clicked, this, &DeviceManageLeftWidget::verifyServerslot);
    // Marks the encoder entry without emitting a signal, so the owner has to start on its encoder
    // page by itself.
    choose(m_encoder);
}

QString DeviceManageLeftWidget::chosenStyle()
{
    return QStringLiteral("background-color:white;border-style:solid;border-width:1px;border-color:#f1f8fb;"
                          "border-left-width:2px;border-left-color:#429be8;color:#429be8;"
                          "border-right-width:0px;border-right-color:white;");
}

QString DeviceManageLeftWidget::plainStyle()
{
    return QStringLiteral("color:#383838;background-color:#f1f8fb;border-style:solid;border-width:1px;"
                          "border-color:#f1f8fb;");
}

// All three buttons are restyled each time, which clears the previous highlight without having to
// remember it.
void DeviceManageLeftWidget::choose(QPushButton *button)
{
    for (QPushButton *b : {m_encoder, m_decoder, m_server})
        b->setStyleSheet(b == button ? chosenStyle() : plainStyle());
}

void DeviceManageLeftWidget::decoderslot()
{
    choose(m_decoder);
    emit decoderClicked();
}

void DeviceManageLeftWidget::encoderslot()
{
    choose(m_encoder);
    emit encoderClicked();
}

void DeviceManageLeftWidget::verifyServerslot()
{
    choose(m_server);
    emit verifyServerClicked();
}

void DeviceManageLeftWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The same colour as #f1f8fb in the style sheets, so unchosen buttons blend into the menu.
    const QColor c(0xf1, 0xf8, 0xfb);
    p.setPen(c);
    p.setBrush(c);
    // The one-pixel outline adds a column to the given width: at 130 pixels, columns 0 to 128 are
    // painted and the last one stays free.
    p.drawRect(0, 0, width() - 2, height());
}
