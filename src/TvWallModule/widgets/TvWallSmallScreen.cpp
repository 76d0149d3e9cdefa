#include "TvWallSmallScreen.h"

#include "CDevManager.h"
#include "DecodeText.h"
#include "DecoderFamily.h"
#include "DragText.h"
#include "PlanViewCode.h"
#include "TvWallManage.h"
#include "WallDropRule.h"
#include "WallMatrixModel.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

TvWallSmallScreen::TvWallSmallScreen(WallMatrixModel *model, int screen, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_screen(screen)
    , m_label(new QLabel(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color:rgb(180,178,179);"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAcceptDrops(true);
    showUnbound();
}

QString TvWallSmallScreen::text() const
{
    return m_label->text();
}

void TvWallSmallScreen::setText(const QString &text)
{
    m_label->setText(text);
}

void TvWallSmallScreen::showUnbound()
{
    m_label->setText(tr("Unbound Decoder"));
}

void TvWallSmallScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor c(88, 88, 88);
    p.setPen(c);
    p.setBrush(c);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TvWallSmallScreen::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *m = event->mimeData();
    if (m->hasFormat(QLatin1String(DecodeText::mimeType())) || m->hasFormat(QLatin1String(PlanViewCode::mimeType()))
        || m->hasFormat(QLatin1String(DragText::mimeType())))
        event->acceptProposedAction();
}

void TvWallSmallScreen::dropEvent(QDropEvent *event)
{
    const QMimeData *m = event->mimeData();
    const bool hasText = m->hasFormat(QLatin1String(DecodeText::mimeType()));
    const QByteArray text = m->data(QLatin1String(DecodeText::mimeType()));
    DecodeText::Parsed parsed;
    DeviceDBInfo decoder;
    if (hasText && DecodeText::parse(text, &parsed))
        CDevManager::instance()->getDevice(parsed.deviceId, &decoder);
    const WallMatrixModel::Cell &cell = m_model->cell(m_screen - 1);
    const WallDropRule::Result r = WallDropRule::drop(TvWallManage::instance(), hasText, text,
                                                      {m_model->wall().id, m_screen, cell.row, cell.col}, decoder);
    switch (r.outcome) {
    case WallDropRule::InvalidOperator:
        ZMessageBox::showMessage(tr("invalid operator!"), ZMessageBox::Ok);
        return;
    case WallDropRule::DifferentMaster:
        ZMessageBox::showMessage(tr("Diffrent nvd master!"), ZMessageBox::Ok);
        return;
    case WallDropRule::RepeatBind:
        ZMessageBox::showMessage(tr("Repeat bind!"), ZMessageBox::Ok);
        return;
    case WallDropRule::Bound:
        break;
    }
    m_model->setBinding(m_screen, r.binding, r.decoder.devstyle);
    setText(DecoderFamily::screenLabel(r.decoder, r.binding));
    event->acceptProposedAction();
    emit signalBound(m_screen);
}
