/*
 * Runs one cell of the wizard's screen matrix: a text label that also takes decoder outputs
 * dropped on it. The binding itself lives in the shared WallMatrixModel, so each path here that
 * changes it must also set the label. A drop asks WallDropRule for a verdict, stores the resulting
 * binding and then signals it. For a binding loaded from storage, startStatusCheck arms a one-shot
 * timer whose slot confirms that the decoder still lists the output. Answers arriving through
 * TvWallBridge drive a separate count of scene windows.
 */
#include "TvWallSmallScreen.h"

#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "DecoderReplyBuffers.h"
#include "DecodeText.h"
#include "DecoderFamily.h"
#include "DragText.h"
#include "NvdDataManager.h"
#include "PlanViewCode.h"
#include "SubStationLookup.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "TvWallRichScreen.h"
#include "WallDropRule.h"
#include "WallMatrixModel.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QDebug>
#include <QVBoxLayout>

namespace {
enum { StatusCheckMs = 1000, SceneSplitAnswer = 3, SceneWindowAnswer = 4 };
}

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
    // The label covers nearly the whole cell; mouse events pass through it, and as the cell
    // handles none itself they go on to its parent.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAcceptDrops(true);
    showUnbound();
    // Single shot, so calling startStatusCheck again within the second restarts the wait and still
    // gives one check.
    m_statusCheck.setSingleShot(true);
    m_statusCheck.setInterval(StatusCheckMs);
    connect(&m_statusCheck, &QTimer::timeout, this, &TvWallSmallScreen::onSlotRefreshDecoderStatus);
    // The bridge is one shared instance, so each cell also hears answers meant for other decoders;
    // the slot filters by device id.
    connect(TvWallBridge::instance(), &TvWallBridge::decoderAnswered, this,
            &TvWallSmallScreen::onSlotReceiveNoticeFunc);
}

// Walks the entries listed for the device and stops at the first output whose id text matches. The
// name pointer is optional and is written only on a match, so a caller's string keeps its value on
// false.
bool TvWallSmallScreen::findOutput(int deviceId, const QByteArray &outputId, QString *name)
{
    QList<NvdDataManager::Entry> lists;
    NvdDataManager::instance()->getMonitorInfo(lists, deviceId);
    for (const NvdDataManager::Entry &e : lists) {
        const DecoderOutputBuffer *outputs = e->outputs();
        // An entry may have no outputs; the null test in the loop condition then skips it.
        for (int i = 0; outputs && i < outputs->usedOutputs(); ++i) {
            if (outputs->outputs[i].outputIdText() == outputId) {
                if (name)
                    *name = outputs->outputs[i].nameText();
                return true;
            }
        }
    }
    return false;
}

// The order of the cases matters: an id from FirstSubStationId up is named from the id alone,
// before the decoder record is looked at. A DCM2207-family output needs a non-empty id, a match in
// the reported list and a non-empty name; if one of these fails, screenLabel supplies the text.
QString TvWallSmallScreen::labelFor(const DeviceDBInfo &decoder, const DecodingRecord &binding)
{
    if (binding.deviceid >= DecoderFamily::FirstSubStationId)
        return SubStationLookup::instance()->getSlaveName(binding.deviceid);
    QString name;
    if (DecoderFamily::of(decoder) == DecoderFamily::Dcm2207 && binding.decodeid[0]
        && findOutput(binding.deviceid, QByteArray(binding.decodeid), &name) && !name.isEmpty())
        return name;
    return DecoderFamily::screenLabel(decoder, binding);
}

// Call it for a bound DCM2207-family cell: for others the slot returns early and does not replace
// this placeholder.
void TvWallSmallScreen::startStatusCheck()
{
    setText(tr("Geting information"));
    m_statusCheck.start();
}

void TvWallSmallScreen::onSlotRefreshDecoderStatus()
{
    // The slot is public and may be called directly; stopping the timer keeps a pending check from
    // running a second time.
    m_statusCheck.stop();
    // cell() takes an index from 0, while setBinding and resetBinding take the screen number from
    // 1: screen 1 is cell(0).
    const WallMatrixModel::Cell &cell = m_model->cell(m_screen - 1);
    // The cast gives null under another kind of parent, and the mode test is then left out.
    const auto *matrix = qobject_cast<const TvWallRichScreen *>(parentWidget());
    if (!cell.bound() || DecoderFamily::of(cell.model) != DecoderFamily::Dcm2207 || (matrix && matrix->mode() == 1))
        return;
    const bool found = findOutput(cell.binding.deviceid, QByteArray(cell.binding.decodeid), nullptr);
    qDebug() << "TvWallSmallScreen::onSlotRefreshDecoderStatus----" << m_screen << found;
    if (found) {
        DeviceDBInfo decoder;
        CDevManager::instance()->getDevice(cell.binding.deviceid, &decoder);
        setText(labelFor(decoder, cell.binding));
        return;
    }
    // The output is gone: the cell lets go, the edit state keeps the binding.
    m_model->resetBinding(m_screen);
    setText(tr("Decoder losing"));
}

// Counts in two stages, using only successful scene answers from the bound decoder. A split answer
// restarts the count and requests each window; window answers then count up until the expected
// number is met. With 4 windows, requests go out for 0 to 3 and the fourth answer sets both
// counters back to 0. When none are expected, window answers are ignored.
void TvWallSmallScreen::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    const WallMatrixModel::Cell &cell = m_model->cell(m_screen - 1);
    if (view.code() == LogicCode::DecodeScene && cell.bound() && view.deviceId() == cell.binding.deviceid
        && view.succeeded()) {
        if (view.sceneOperation() == SceneSplitAnswer) {
            // Bounded by the split codes' largest window count.
            m_windowsExpected = qBound(0, view.sceneWindows(), 36);
            m_windowAnswers = 0;
            for (int i = 0; i < m_windowsExpected; ++i)
                TvWallBridge::instance()->getDecodeScene(1, i, cell.binding.deviceid);
        } else if (view.sceneOperation() == SceneWindowAnswer && m_windowsExpected > 0
                   && ++m_windowAnswers >= m_windowsExpected) {
            m_windowsExpected = 0;
            m_windowAnswers = 0;
        }
    }
}

QString TvWallSmallScreen::text() const
{
    return m_label->text();
}

void TvWallSmallScreen::setText(const QString &text)
{
    m_label->setText(text);
}

// Changes only the label; a binding held in the model stays until it is reset there.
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
    // The pen adds a pixel to the right and bottom of a drawn rectangle, hence -2 there against 1
    // at the top left. A cell 100 wide is filled from x 1 to 98, leaving one free pixel on each
    // side.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

// Entry is granted by format alone. A drag carrying only one of the other two formats still
// reaches dropEvent, which hands it to the rule with hasText false.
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
    // The decoder is looked up only for text that parses; otherwise the rule gets a
    // default-constructed record.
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
    // Refusals have returned by now, leaving the old binding and label as they were. The model is
    // updated before signalBound, so a receiver that reads it finds the new binding.
    m_model->setBinding(m_screen, r.binding, r.decoder.devstyle);
    setText(labelFor(r.decoder, r.binding));
    event->acceptProposedAction();
    emit signalBound(m_screen);
}
