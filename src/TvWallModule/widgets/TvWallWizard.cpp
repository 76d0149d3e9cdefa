/*
 * Lays out the wall editor, fills it from the store's edit state and hands the result to
 * WallFinish. The constructor builds the header and the step panel, then prepareMatrix loads a
 * stored wall or a new 2 by 2 one into the matrix reached through the steps. Button clicks of the
 * steps arrive in onStepButton, which moves the step bar or ends the edit by signalCancel or
 * finish. Name, note and active flag stay in their widgets until finish reads them.
 */
#include "TvWallWizard.h"

#include "CDevManager.h"
#include "DecoderFamily.h"
#include "PlanEventNavigation.h"
#include "TvWallManage.h"
#include "TvWallRichScreen.h"
#include "TvWallSteps.h"
#include "Utf8Text.h"
#include "WallFinish.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The step bar and the steps on the wizard's pale background.
class NavigationPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(242, 246, 252));
        p.setPen(QColor(218, 226, 231));
        // width() - 1 is the last column inside the panel; a line at width() would be clipped
        // away.
        p.drawLine(width() - 1, 0, width() - 1, height());
    }
};

} // namespace

// The port is kept by reference and used as late as finish(), so it must outlive the wizard.
TvWallWizard::TvWallWizard(WallFinishPort &port, QWidget *parent)
    : QWidget(parent)
    , m_port(port)
    , m_name(new QLineEdit(this))
    , m_note(new QLineEdit(this))
    , m_active(new QCheckBox(tr("Active"), this))
{
    // The limit counts UTF-16 units, not bytes, so a name that fits here can still be longer in
    // UTF-8; finish() handles TextTooLong as well.
    m_name->setMaxLength(64);
    m_name->setFixedWidth(190);
    m_note->setMinimumWidth(577);
    m_active->setChecked(true);
    m_active->setStyleSheet(QStringLiteral("QCheckBox::indicator{ image:url(:/common/checkbox); }"
                                           "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"));
    auto *header = new QHBoxLayout;
    header->setContentsMargins(25, 20, 25, 20);
    header->addWidget(new QLabel(tr("tvwall name:"), this));
    header->addWidget(m_name);
    header->addWidget(m_active);
    header->addStretch();
    header->addWidget(new QLabel(tr("note:"), this));
    header->addWidget(m_note);

    auto *panel = new NavigationPanel(this);
    m_bar = new PlanEventNavigation(panel);
    m_steps = new TvWallSteps(panel);
    auto *nav = new QHBoxLayout(panel);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addWidget(m_bar);
    // The stretch gives all spare width to the steps.
    nav->addWidget(m_steps, 1);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(header);
    box->addWidget(panel, 1);

    m_bar->hideSteps();
    m_bar->setStepText(0, tr("decoding bind"));
    m_bar->setStepText(1, tr("tvwall combine"));
    m_bar->setStep1Current();
    connect(m_steps, &TvWallSteps::signalclicked, this, &TvWallWizard::onStepButton);
    // Last, because it writes to the header fields and to the matrix, which must exist by then.
    prepareMatrix();
}

void TvWallWizard::prepareMatrix()
{
    TvWallManage *store = TvWallManage::instance();
    TvWallRichScreen *matrix = m_steps->matrix();
    if (store->editMode() == TvWallManage::EditStoredWall) {
        TvWallRecord wall;
        store->getEditTvWall(wall);
        m_name->setText(Utf8Text::read(wall.name));
        m_note->setText(Utf8Text::read(wall.note));
        // Only 1 ticks the box; any other stored value shows the wall as inactive.
        m_active->setChecked(wall.active == 1);
        matrix->loadTvWall(wall);
        matrix->setSplitNum(wall.row, wall.col);
        QList<DecodingRecord> decodings;
        store->getEditDecodings(decodings);
        for (const DecodingRecord &d : decodings) {
            // Declared inside the loop, so each label starts from a fresh record and not from the
            // previous decoding's device.
            DeviceDBInfo device;
            CDevManager::instance()->getDevice(d.deviceid, &device);
            matrix->setScreenText(d.screen, DecoderFamily::screenLabel(device, d));
            matrix->setScreenDecoding(d.screen, d);
        }
        // Leaving here keeps the stored wall clear of the new-wall setup below, which calls
        // removeEditDecodings.
        return;
    }
    TvWallRecord wall;
    // A new wall takes the id after the largest one: with 7 as the maximum it becomes 8.
    wall.id = store->maxTvWallId() + 1;
    matrix->loadTvWall(wall);
    store->removeEditDecodings(0);
    matrix->setSplitNum(2, 2);
}

void TvWallWizard::onStepButton(int index)
{
    // Previous and Next only move the bar's mark here. A value outside these four does nothing.
    switch (index) {
    case TvWallSteps::Previous:
        m_bar->setStep1Current();
        break;
    case TvWallSteps::Next:
        m_bar->setStep2Current();
        break;
    case TvWallSteps::Finish:
        finish();
        break;
    case TvWallSteps::Cancel:
        emit signalCancel();
        break;
    }
}

// Only Finished emits signalFinish. Every other listed result shows its message and returns with
// the fields untouched, so the operator can correct them and press Finish again.
void TvWallWizard::finish()
{
    TvWallRichScreen *matrix = m_steps->matrix();
    WallFinish::Input in;
    matrix->getSplitInfo(in.rows, in.cols);
    in.cells = matrix->commitScreens();
    in.name = m_name->text();
    in.note = m_note->text();
    in.active = m_active->isChecked();
    in.layoutChanged = matrix->layoutChanged();
    switch (WallFinish::finish(TvWallManage::instance(), m_port, in)) {
    case WallFinish::Finished:
        emit signalFinish();
        return;
    case WallFinish::NameEmpty:
        ZMessageBox::showMessage(tr("Name is empty!"), ZMessageBox::Ok);
        return;
    case WallFinish::TextTooLong:
        ZMessageBox::showMessage(tr("The name or the note is too long!"), ZMessageBox::Ok);
        return;
    case WallFinish::NameUsed:
        ZMessageBox::showMessage(tr("name exist already!"), ZMessageBox::Ok);
        return;
    case WallFinish::WallTooLarge:
        ZMessageBox::showMessage(tr("The wall has more virtual screens or outputs than the decoder takes!"),
                                 ZMessageBox::Ok);
        return;
    case WallFinish::SaveFailed:
        // The one result that is logged too; the message box tells the operator only that saving
        // failed.
        qDebug() << "TvWallWizard: saving the TvWall configuration failed";
        ZMessageBox::showMessage(tr("The TV wall could not be saved!"), ZMessageBox::Ok);
        return;
    }
}
