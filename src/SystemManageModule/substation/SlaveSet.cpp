/*
 * Leads the user through three pages that share the manager's edit state. Each forward step checks
 * its page and writes the result to that state before the next page shows; the last one has the
 * manager store and push everything. The step number drives the visible page, the button captions
 * and the picture of the step, so they have to change together. A test login opened on the device
 * page is withdrawn on destruction unless the save succeeded.
 */
#include "SlaveSet.h"

#include "SlaveChannel.h"
#include "SlaveInfo.h"
#include "SlaveManage.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "SlaveWizardStyle.h"
#include "WidgetTools.h"
#include "WindowDragger.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

SlaveSet::SlaveSet(SlaveManage *manager, QWidget *parent) : ShadowPop(parent, true), m_manager(manager)
{
    m_stepPictures[0] = QPixmap(QStringLiteral(":/slave/step1"));
    m_stepPictures[1] = QPixmap(QStringLiteral(":/slave/step2"));
    m_stepPictures[2] = QPixmap(QStringLiteral(":/slave/step3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(610, 500);
    new WindowDragger(this);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(5, 38, 5, 5);
    auto *titles = new QHBoxLayout;
    titles->setContentsMargins(0, 30, 0, 0);
    // 125 px at either side, less where longer titles need the room.
    titles->addSpacerItem(new QSpacerItem(125, 0, QSizePolicy::Maximum));
    titles->addWidget(new QLabel(tr("Device config"), this));
    titles->addStretch();
    titles->addWidget(new QLabel(tr("Related channel"), this));
    titles->addStretch();
    titles->addWidget(new QLabel(tr("User Manage"), this));
    titles->addSpacerItem(new QSpacerItem(125, 0, QSizePolicy::Maximum));
    main->addLayout(titles);
    main->addStretch(15);

    m_pages = new QStackedWidget(this);
    m_pages->setFixedHeight(300);
    m_devicePage = new SlaveInfo(m_manager, m_pages);
    m_channelPage = new SlaveChannel(m_manager, m_pages);
    m_userPage = new SlaveSetUser(m_manager, m_pages);
    m_pages->addWidget(m_devicePage);
    m_pages->addWidget(m_channelPage);
    m_pages->addWidget(m_userPage);
    main->addWidget(m_pages);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(50, 0, 50, 0);
    buttons->setSpacing(12);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_previous = new QPushButton(tr("Previous"), this);
    m_next = new QPushButton(tr("Next"), this);
    buttons->addStretch();
    for (QPushButton *b : {m_cancel, m_previous, m_next}) {
        b->setStyleSheet(SlaveWizardStyle::button());
        WidgetTools::FixSizeAtLeast(b, 72, 24);
        buttons->addWidget(b);
    }
    m_previous->hide();
    // A new sub-station has to pass a test login before Next opens; a modified one may go on at
    // once.
    m_next->setEnabled(m_manager->editMode() != SlaveManage::AddMode);
    main->addStretch(8);
    main->addLayout(buttons);
    main->addStretch(3);
    m_pages->setCurrentWidget(m_devicePage);

    connect(m_devicePage, &SlaveInfo::signalLogin, this, [this] { m_next->setEnabled(true); });
    // An edit after a passed test closes Next again, but in add mode only, since modify mode never
    // asked for the test.
    connect(m_devicePage, &SlaveInfo::signalTestSpoiled, this, [this] {
        if (m_manager->editMode() == SlaveManage::AddMode)
            m_next->setEnabled(false);
    });
    connect(m_next, &QPushButton::clicked, this, &SlaveSet::onNextClicked);
    connect(m_previous, &QPushButton::clicked, this, &SlaveSet::onPreviousClicked);
    connect(m_cancel, &QPushButton::clicked, this, &SlaveSet::onCancelClicked);
}

SlaveSet::~SlaveSet()
{
    // A test session of a wizard closed without Done must not stay open.
    const int tested = m_devicePage->loginTest().testedId();
    if (!m_saved && tested != 0)
        m_manager->withdrawTestLogin(tested);
}

// Fills a record from the page and hands it to the manager only when the page accepts its fields.
// Modify mode starts from the edit record, so whatever the page does not write keeps its value;
// add mode starts from a fresh record.
bool SlaveSet::checkDeviceStep()
{
    SlaveDBInfo s;
    if (m_manager->editMode() == SlaveManage::AddMode) {
        // Add mode saves what passed the test, which is what the page shows.
        if (!m_devicePage->loginTest().passed())
            return false;
    } else {
        m_manager->getEditSlave(s);
    }
    if (!m_devicePage->readSlaveInfo(s))
        return false;
    m_manager->setEditSlave(s);
    return true;
}

bool SlaveSet::checkChannelStep()
{
    QList<int> keys;
    m_channelPage->channelTable()->channelKeys(keys);
    // An empty text means accepted. No channel at all is refused here, before the manager is asked
    // about the number and the device texts.
    QString refused = keys.isEmpty() ? tr("Channel is empty!") : m_manager->checkChannelKeys(keys);
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(refused, ZMessageBox::Ok);
        return false;
    }
    m_manager->setEditChannelKeys(keys);
    return true;
}

// Going back and forward again repeats the check of the page, so changes made after Previous reach
// the edit state too.
void SlaveSet::onNextClicked()
{
    switch (m_step) {
    case DeviceStep:
        if (!checkDeviceStep())
            return;
        m_step = ChannelStep;
        m_pages->setCurrentWidget(m_channelPage);
        m_previous->show();
        break;
    case ChannelStep:
        if (!checkChannelStep())
            return;
        m_step = UserStep;
        m_pages->setCurrentWidget(m_userPage);
        m_next->setText(tr("Done"));
        break;
    case UserStep:
        finish();
        return;
    // While the save runs the step is Finishing, so another click that gets through meanwhile
    // cannot start a second save.
    default:
        return;
    }
    update();
}

// A failed save returns to the user step, so Done can be tried again with the edit state as it was
// entered. Refused pushes do not count as a failed save: they are listed, and the wizard still
// reports done and closes.
void SlaveSet::finish()
{
    m_step = Finishing;
    const SlaveManage::Outcome out = m_manager->saveEdit();
    if (!out.stored) {
        m_step = UserStep;
        ZMessageBox::showMessage(tr("The sub-station could not be saved."), ZMessageBox::Ok);
        return;
    }
    // Has to be set before the window closes, or the destructor would withdraw the login of the
    // sub-station just stored.
    m_saved = true;
    if (!out.failures.isEmpty())
        ZMessageBox::showMessage(out.failures.join(QLatin1Char('\n')), ZMessageBox::Ok);
    emit signalDone();
    close();
}

// Only the view goes back: what the earlier steps wrote to the edit state stays. On the device
// step and during the save this changes nothing.
void SlaveSet::onPreviousClicked()
{
    if (m_step == ChannelStep) {
        m_step = DeviceStep;
        m_pages->setCurrentWidget(m_devicePage);
        m_previous->hide();
    } else if (m_step == UserStep) {
        m_step = ChannelStep;
        m_pages->setCurrentWidget(m_channelPage);
        m_next->setText(tr("Next"));
    }
    update();
}

void SlaveSet::onCancelClicked()
{
    if (ZMessageBox::showMessage(tr("Cancel?"), ZMessageBox::Ok | ZMessageBox::No) == ZMessageBox::Ok)
        close();
}

void SlaveSet::paintEvent(QPaintEvent *event)
{
    ShadowPop::paintEvent(event);
    // The step is the index into three pictures, so Finishing, which is 3, must not get past here.
    if (m_step < DeviceStep || m_step > UserStep)
        return;
    const QPixmap &picture = m_stepPictures[m_step];
    if (picture.isNull())
        return;
    QPainter p(this);
    // Centred in the window: a picture 400 wide starts at 305 - 200 = 105, and at 106 on the user
    // step.
    const int x = width() / 2 - picture.width() / 2 + (m_step == UserStep ? 1 : 0);
    p.drawPixmap(x, 85, picture);
}
