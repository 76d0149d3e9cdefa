/*
 * Ties together the path list, the route table, the time dialog and the cruise runner for one
 * selected channel. setChannel() and a change in the path list both pass the shown path to the
 * table, which reloads through the shared CruisePathEditor. The start button toggles the cruise in
 * CruiseRunner, and its picture is refreshed from the runner's answer, not from a flag kept here.
 * A time change goes from the table's selected point through the editor into the dialog, and back
 * into the table once saved.
 */
#include "PointPatroWidget.h"

#include "CruiseRouteTable.h"
#include "LogicMdlCodes.h"
#include "ModifyCruisePoint.h"
#include "PtzPictures.h"
#include "PtzPort.h"
#include "LiveNoticeView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the button look for "start" or "stop"; the name fills both the normal and the hover
// picture.
QString startStopSheet(const char *picture)
{
    return QStringLiteral(
        "QPushButton{background:transparent;border:none;background-image:url(:/pointPatro/%1);}"
        "QPushButton:hover,pressed{background:transparent;border:none;"
        "background-image:url(:/pointPatro/%1_hover);}").arg(QLatin1String(picture));
}

}  // namespace

// The editor is handed the runner's address, so m_runner must stay declared before m_editor in the
// class.
PointPatroWidget::PointPatroWidget(QWidget *parent, PtzPort *port, PtzTimerSource *timers)
    : QWidget(parent), m_runner(timers, port), m_editor(&m_runner, port)
{
    PtzPictures::init();
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPixelSize(12);
    setFont(m_font);
    m_paths = new QComboBox(this);
    m_paths->setFixedSize(90, 20);
    for (int i = 1; i <= CruiseRunner::PathCount; ++i)
        m_paths->addItem(tr("path%1").arg(i));
    m_paths->setStyleSheet(QStringLiteral(
        "QComboBox::drop-down{border:none;width:18px;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow);}"));
    m_start = new QPushButton(this);
    m_start->setFixedSize(16, 16);
    m_modify = new QPushButton(this);
    m_modify->setFixedSize(16, 16);
    m_modify->setToolTip(tr("Modify"));
    m_modify->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;min-height:16px;max-height:16px;padding:0px;"
        "background-image:url(:/pointPatro/modify);}"
        "QPushButton:hover,pressed{background-image:url(:/pointPatro/modify_hover);}"));
    // Stays off until a table cell is clicked or setControlsEnabled(true) is called.
    m_modify->setEnabled(false);

    m_table = new CruiseRouteTable(&m_editor, this);
    m_pointDialog = new ModifyCruisePoint(&m_editor);
    m_pointDialog->hide();
    m_pointDialog->setHost(this);

    m_topRow = new QHBoxLayout;
    m_topRow->setContentsMargins(0, 0, 0, 0);
    m_topRow->addWidget(m_paths);
    m_topRow->addWidget(m_start);
    m_topRow->addWidget(m_modify);
    m_topRow->addStretch();
    m_tableRow = new QHBoxLayout;
    m_tableRow->setContentsMargins(0, 0, 0, 0);
    m_tableRow->addWidget(m_table);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_topRow);
    m_layout->addLayout(m_tableRow);
    // No channel is set yet, so this gives the start picture.
    refreshButton();

    // Connected only now: adding the first path already changes the current index, and the slot
    // uses m_table, which did not exist then.
    connect(m_paths, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PointPatroWidget::indexChangedSlot);
    connect(m_start, &QPushButton::clicked, this, &PointPatroWidget::startPatroClickedSlot);
    connect(m_table, &CruiseRouteTable::presetPointBind, this,
            &PointPatroWidget::setCurPrepointBindIdSlot);
    connect(m_modify, &QPushButton::clicked, this, &PointPatroWidget::modifyPatroTimeSlot);
    connect(m_pointDialog, &ModifyCruisePoint::saveData, this,
            &PointPatroWidget::savemodifyPatroTimeSlot);
    // Without a given port the shared instance supplies the answers.
    connect(port ? port : PtzPort::instance(), &PtzPort::answered, this, &PointPatroWidget::onLiveAnswer);
}

// The dialog has no parent and is deleted by hand. This runs before the members are destroyed, so
// the editor it points to still exists.
PointPatroWidget::~PointPatroWidget()
{
    delete m_pointDialog;
}

// Paths count from 1, list entries from 0: the first entry is path 1. With no entry selected the
// result is 0.
int PointPatroWidget::shownPath() const
{
    return m_paths->currentIndex() + 1;
}

// Key 0 means no channel is selected, which never counts as cruising.
void PointPatroWidget::refreshButton()
{
    const bool on = m_key != 0 && m_runner.isCruising(m_key, shownPath());
    m_start->setToolTip(on ? tr("Stop cruising") : tr("Start cruising"));
    m_start->setStyleSheet(startStopSheet(on ? "stop" : "start"));
}

// The path and the channel must both reach the editor before loadPath(), which would otherwise
// read the points of the previous selection.
void PointPatroWidget::setChannel(int device, int channel, int key)
{
    m_device = device;
    m_channel = channel;
    m_key = key;
    m_table->setPathName(QString::number(shownPath()));
    m_table->setShownPath(shownPath());
    m_table->setChannel(device, channel, key);
    refreshButton();
    m_table->loadPath();
}

void PointPatroWidget::setControlsEnabled(bool on)
{
    m_paths->setEnabled(on);
    m_start->setEnabled(on);
    m_modify->setEnabled(on);
}

// The path number is written even when the answer is false; a null pointer is accepted if the
// caller does not need it.
bool PointPatroWidget::isShownPathCruising(int *path) const
{
    const int shown = shownPath();
    if (path)
        *path = shown;
    return m_runner.isCruising(m_editor.key(), shown);
}

void PointPatroWidget::dropPreset(int number)
{
    m_table->delPrepointSlot(number);
}

// Keeps the order of setChannel(): first the new path, then the reload. Cruises are left alone, so
// a path that is no longer shown can go on running.
void PointPatroWidget::indexChangedSlot(int index)
{
    const int path = index + 1;
    m_table->setShownPath(path);
    m_table->setPathName(QString::number(path));
    m_table->loadPath();
    if (m_key != 0)
        refreshButton();
}

void PointPatroWidget::timerSlot(int key)
{
    m_runner.tick(key);
}

// The same click starts or stops; refreshButton() then asks the runner what came of it, so a
// refused start keeps the start picture.
void PointPatroWidget::startPatroClickedSlot()
{
    m_runner.toggle(m_key, m_device, m_channel, shownPath());
    refreshButton();
}

// The number is not used: any cell click enables the button, and modifyPatroTimeSlot() checks the
// selection itself.
void PointPatroWidget::setCurPrepointBindIdSlot(int)
{
    m_modify->setEnabled(true);
}

// Both steps can end it early: the editor first judges whether there are points and a selected
// one, then must find that point. The dialog is filled from the editor's data, not from the
// table's text.
void PointPatroWidget::modifyPatroTimeSlot()
{
    if (!m_editor.mayModify(m_table->pointCount() > 0, m_table->selectedPoint()))
        return;
    PRESETPOINTBIND point;
    if (!m_editor.readPoint(m_table->selectedPoint(), &point))
        return;
    m_pointDialog->setPoint(point.presetPointId, point.name, point.myTime);
    m_pointDialog->setWindowModality(Qt::ApplicationModal);
    m_pointDialog->show();
}

// Runs during the dialog's saveData signal, while its point number and time are still valid; only
// the time cell changes, without a reload.
void PointPatroWidget::savemodifyPatroTimeSlot()
{
    m_table->updateTime(m_pointDialog->point(), m_pointDialog->time());
}

// Answers of other kinds are skipped, as are those whose device number cannot be read. The button
// is refreshed only when the runner reports that the stop concerned it.
void PointPatroWidget::onLiveAnswer(const LiveNoticeView &stopped)
{
    if (stopped.code() != LogicCode::StopRealPlay)
        return;
    bool ok = false;
    const int device = stopped.deviceId(&ok);
    if (ok && m_runner.liveStopped(device, stopped.channel()))
        refreshButton();
}
