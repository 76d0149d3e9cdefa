/*
 * Shows the basic client settings as a form and writes them back through BasicSettings. The
 * constructor builds the rows, sets the translated texts and fills the fields from the
 * configuration. Each show reads the configuration again, so edits not saved are lost once the
 * page is hidden and shown anew. Save collects the form, lets BasicSettings check it, and asks for
 * a restart when the save succeeds. A timer drives the clock row while the page is visible.
 */
#include "BasicDeviceWidget.h"

#include "BasicSettings.h"
#include "FolderComboBox.h"
#include "GlobalDataCenter.h"
#include "SettingsSave.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStorageInfo>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These values are both grid rows and indexes into m_rowLabels. The rows array in the constructor
// and the texts in translateLanguage follow the same order, so a new row must be added in all
// three. The folder and days rows come after them as 8 and 9.
enum Row { LogKeepRow, AspectRow, NetRow, PlayRow, CaptureRow, TimeFormatRow, TimeRow, LanguageRow };

const char kStyle[] =
    "QWidget{font-size:12px;}"
    "QPushButton{min-width:100px;min-height:26px;border:1px solid #bbbbbb;background:#ffffff;}"
    "QPushButton:hover,QPushButton:pressed{border:1px solid #32b332;}"
    "QComboBox{min-width:214px;min-height:26px;border:1px solid #bbbbbb;}"
    "QComboBox::drop-down{width:23px;border:none;}"
    "QComboBox::down-arrow{image:url(:/common/down-arrow);}"
    "QComboBox::down-arrow:hover{image:url(:/common/down-arrow_hover);}"
    "QLineEdit{min-height:26px;border:1px solid #bbbbbb;}";

// For a combo of five items, index 4 is selected while 5 or -1 clears the selection.
void selectChoice(QComboBox *combo, int index)
{
    // A stored index outside the items leaves the combo without a selection.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

BasicDeviceWidget::BasicDeviceWidget(const QStringList &languages, QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QLatin1String(kStyle));
    auto *outer = new QHBoxLayout(this);
    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 50, 0, 0);
    column->setSpacing(20);
    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    // The reference to the pointer is needed so that the new label lands in the member array and
    // not in a loop copy.
    for (QLabel *&label : m_rowLabels)
        label = new QLabel(centre);

    m_logKeep = new QComboBox(centre);
    // Empty strings hold the places of items whose text translateLanguage sets. The number
    // matters: setItemText does nothing for an index without an item.
    m_logKeep->addItems({QString(), QString(), QString(), QString(), QString()});
    m_aspect = new QComboBox(centre);
    m_aspect->addItems({QString(), QString(), QStringLiteral("16:9"), QStringLiteral("4:3")});
    m_netProfile = new QComboBox(centre);
    m_netProfile->addItems({QString(), QStringLiteral("10M"), QStringLiteral("100M"), QStringLiteral("1000M")});
    m_quality = new QRadioButton(centre);
    m_fluent = new QRadioButton(centre);
    // The group makes the two buttons exclude each other.
    auto *play = new QButtonGroup(this);
    play->addButton(m_quality);
    play->addButton(m_fluent);
    m_captureFormat = new QComboBox(centre);
    m_captureFormat->addItem(QStringLiteral("BMP"));
    // There is a single format, so the combo is shown but cannot be changed.
    m_captureFormat->setEnabled(false);
    m_timeFormat = new QComboBox(centre);
    m_timeFormat->addItems({QString(), QString()});
    m_time = new QLineEdit(QStringLiteral("00:00:00"), centre);
    m_time->setEnabled(false);
    m_synchro = new QPushButton(centre);
    m_language = new QComboBox(centre);
    m_language->addItems(languages);
    m_diskLabel = new QLabel(centre);
    m_disk = new FolderComboBox(centre);
    m_chooseDisk = new QPushButton(QStringLiteral("..."), centre);
    m_spaceLabel = new QLabel(centre);
    m_keepSize = new QLineEdit(centre);
    // The validator restricts typing only; text set by readConfig passes it by, and the save tests
    // the value again.
    m_keepSize->setValidator(new QIntValidator(int(BasicSettings::MinKeepSizeGb), int(BasicSettings::MaxKeepSizeGb), m_keepSize));
    m_daysLabel = new QLabel(centre);
    m_days = new QLineEdit(centre);

    // The two nullptr entries are PlayRow and TimeRow, which hold several widgets and get their
    // own layouts below.
    QWidget *rows[] = {m_logKeep, m_aspect, m_netProfile, nullptr, m_captureFormat, m_timeFormat, nullptr, m_language};
    for (int r = 0; r < 8; ++r) {
        grid->addWidget(m_rowLabels[r], r, 0, Qt::AlignRight);
        if (rows[r])
            grid->addWidget(rows[r], r, 1, Qt::AlignLeft);
    }
    auto *playRow = new QHBoxLayout;
    playRow->addWidget(m_quality);
    playRow->addWidget(m_fluent);
    playRow->addStretch();
    grid->addLayout(playRow, PlayRow, 1);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(m_time);
    timeRow->addStretch();
    timeRow->addWidget(m_synchro);
    grid->addLayout(timeRow, TimeRow, 1);
    auto *diskRow = new QHBoxLayout;
    diskRow->setSpacing(20);
    diskRow->addWidget(m_disk);
    diskRow->addWidget(m_chooseDisk);
    diskRow->addStretch();
    diskRow->addWidget(m_spaceLabel);
    diskRow->addWidget(m_keepSize);
    diskRow->addWidget(new QLabel(QStringLiteral("GB"), centre));
    grid->addWidget(m_diskLabel, 8, 0, Qt::AlignRight);
    grid->addLayout(diskRow, 8, 1);
    grid->addWidget(m_daysLabel, 9, 0, Qt::AlignRight);
    grid->addWidget(m_days, 9, 1);
    // Not offered: the play profile decides the network use.
    m_rowLabels[NetRow]->hide();
    // Hidden but kept: readConfig still fills it and formValues still reads it, so a valid stored
    // choice survives a save.
    m_netProfile->hide();

    m_reset = new QPushButton(centre);
    m_save = new QPushButton(centre);
    m_reset->setFixedWidth(100);
    m_save->setFixedWidth(100);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reset);
    buttons->addWidget(m_save);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addStretch();
    outer->addStretch();
    outer->addWidget(centre);
    outer->addStretch();

    m_timer = new QTimer(this);
    // The timer is only connected here; showEvent starts it.
    connect(m_timer, &QTimer::timeout, this, &BasicDeviceWidget::updateTimeNow);
    connect(m_synchro, &QPushButton::clicked, this, &BasicDeviceWidget::timeSyncRequested);
    connect(m_reset, &QPushButton::clicked, this, &BasicDeviceWidget::onClickedReback);
    // clicked carries a bool that is false for a plain button. Connected directly, it would arrive
    // as reboot and onClickedSave would return without saving.
    connect(m_save, &QPushButton::clicked, this, [this] { onClickedSave(true); });
    connect(m_chooseDisk, &QPushButton::clicked, this, &BasicDeviceWidget::onClickedChooseDisk);

    m_diskLabel->setText(tr("Event Store Disk:"));
    m_spaceLabel->setText(tr("Space Limit:"));
    m_daysLabel->setText(tr("AlarmPiCover:"));
    m_keepSize->setPlaceholderText(tr("Input Space Limit"));
    m_days->setPlaceholderText(tr("Day,when it is 0, it is saved permanently"));
    m_chooseDisk->setToolTip(tr("Choose a folder"));
    translateLanguage();
    readConfig();
}

BasicDeviceWidget::~BasicDeviceWidget()
{
    m_timer->stop();
}

void BasicDeviceWidget::translateLanguage()
{
    // Must stay in the order of Row, since the index alone joins text and label.
    const QString rows[] = {tr("Log Keep Time:"), tr("Display Aspect:"), tr("Net Capable:"),  tr("Play Capable:"),
                            tr("Capture Format:"), tr("Time Format:"),   tr("Time Setting:"), tr("System Language:")};
    for (int r = 0; r < 8; ++r)
        m_rowLabels[r]->setText(rows[r]);
    // One text for each of the five places made in the constructor; the stored setting is the
    // index, so changing their order would change what a saved value means.
    const QString days[] = {tr("7 days"), tr("15 days"), tr("30 days"), tr("60 days"), tr("90 days")};
    for (int i = 0; i < 5; ++i)
        m_logKeep->setItemText(i, days[i]);
    // Items 2 and 3, the plain ratios, need no translation and keep the text given in the
    // constructor.
    m_aspect->setItemText(0, tr("Full window"));
    m_aspect->setItemText(1, tr("Original size"));
    m_netProfile->setItemText(0, tr("Low"));
    m_quality->setText(tr("Quality Priority"));
    m_fluent->setText(tr("Fluent Priority"));
    m_timeFormat->setItemText(0, tr("12-Hour"));
    m_timeFormat->setItemText(1, tr("24-Hour"));
    m_synchro->setText(tr("Synchro Time"));
    m_reset->setText(tr("reset"));
    m_save->setText(tr("save"));
    m_rowLabels[NetRow]->hide();
}

void BasicDeviceWidget::readConfig()
{
    const BasicSettings s = BasicSettings::read(*GlobalDataCenter::instance()->openConfig());
    selectChoice(m_logKeep, s.logKeep);
    selectChoice(m_aspect, s.aspect);
    selectChoice(m_netProfile, s.netProfile);
    // Any other stored value leaves the buttons as they are; on a new page neither is checked, and
    // formValues then reports NoChoice.
    if (s.playProfile == 0)
        m_quality->setChecked(true);
    else if (s.playProfile == 1)
        m_fluent->setChecked(true);
    selectChoice(m_captureFormat, s.captureFormat);
    selectChoice(m_timeFormat, s.timeFormat);
    selectChoice(m_language, s.language);
    // Cleared first because this runs on each show; the list would otherwise keep folders from
    // earlier visits.
    m_disk->clear();
    for (const QString &choice : storeDiskChoices(s.storePath))
        addDiskChoice(choice);
    // Without a stored folder nothing is chosen until the operator chooses.
    m_disk->setCurrentIndex(s.storePath.isEmpty() ? -1 : 0);
    m_keepSize->setText(s.keepSizeText);
    // Kept beside the field, so that formValues can pass on both the text that was stored and the
    // one typed since.
    m_storedKeepSize = s.storedKeepSizeText;
    m_days->setText(s.alarmPicDaysText);
}

QStringList BasicDeviceWidget::storeDiskChoices(const QString &stored)
{
    QStringList choices;
    // The stored folder goes first, which is why readConfig can select it with index 0. It is
    // listed even when its volume is not mounted. On Windows "D:\" becomes "D:/", the form
    // rootPath uses, so the same drive is not offered twice.
    if (!stored.isEmpty())
        choices << QDir::fromNativeSeparators(stored);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that cannot take recordings now are left out: not mounted properly, not ready or
        // read-only.
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        const QString root = volume.rootPath();
        // A volume may be writable while its root is closed to the current user, so the folder is
        // tested too.
        if (!choices.contains(root) && QFileInfo(root).isWritable())
            choices << root;
    }
    return choices;
}

void BasicDeviceWidget::addDiskChoice(const QString &path)
{
    // Prevents a second entry when the operator picks a folder that is already listed.
    if (m_disk->findText(path) < 0)
        m_disk->addItem(path);
}

void BasicDeviceWidget::onClickedChooseDisk()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select a directory"), m_disk->currentText());
    // The dialog returns an empty string when it is cancelled; the present choice then stays.
    if (folder.isEmpty())
        return;
    // Added before it is selected, since a combo that is not editable can only select an item it
    // already has.
    addDiskChoice(folder);
    m_disk->setCurrentText(folder);
}

void BasicDeviceWidget::onClickedReback()
{
    // Puts defaults into the form only. The call at the end passes false, on which onClickedSave
    // returns at once, so the configuration stays unchanged until Save is pressed. Folder, space
    // limit and days keep what they show.
    m_logKeep->setCurrentIndex(0);
    m_aspect->setCurrentIndex(0);
    // Index 3 is "1000M", the last item of the hidden network combo.
    m_netProfile->setCurrentIndex(3);
    m_captureFormat->setCurrentIndex(0);
    m_timeFormat->setCurrentIndex(0);
    m_quality->setChecked(true);
    m_time->setText(QStringLiteral("00:00:00"));
    // Without languages there is no item 0 to select, so the combo is left without a selection.
    m_language->setCurrentIndex(m_language->count() > 0 ? 0 : -1);
    onClickedSave(false);
}

BasicSettings BasicDeviceWidget::formValues() const
{
    BasicSettings s;
    // An index of -1, a combo without a selection, is passed on as it is; judging it is left to
    // BasicSettings.
    s.logKeep = m_logKeep->currentIndex();
    s.aspect = m_aspect->currentIndex();
    s.netProfile = m_netProfile->currentIndex();
    s.playProfile = m_quality->isChecked() ? 0 : m_fluent->isChecked() ? 1 : BasicSettings::NoChoice;
    s.captureFormat = m_captureFormat->currentIndex();
    s.timeFormat = m_timeFormat->currentIndex();
    s.language = m_language->currentIndex();
    // Without a selection the path is empty, the same state readConfig shows when no folder is
    // stored.
    s.storePath = m_disk->currentIndex() >= 0 ? m_disk->currentText() : QString();
    s.keepSizeText = m_keepSize->text();
    s.storedKeepSizeText = m_storedKeepSize;
    s.alarmPicDaysText = m_days->text();
    return s;
}

void BasicDeviceWidget::onClickedSave(bool reboot)
{
    if (!reboot)
        return;
    const BasicSettings s = formValues();
    const BasicSettings::Problem problem = s.check();
    // Indexed by problem.field: 0 means no field, 1 the space limit, 2 the days, 3 the folder. The
    // order must match the field numbers in BasicSettings.
    QWidget *fields[] = {nullptr, m_keepSize, m_days, m_disk};
    // The write is passed as a function, so SettingsSave decides whether it runs; a restart is
    // requested only when run returns true.
    if (SettingsSave::run(problem.message, fields[problem.field],
                          [&s] { return s.write(*GlobalDataCenter::instance()->openConfig()); }))
        emit restartRequested();
}

void BasicDeviceWidget::updateTimeNow()
{
    m_time->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void BasicDeviceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    readConfig();
    // The clock ticks only while it is seen.
    updateTimeNow();
    m_timer->start(1000);
}

bool BasicDeviceWidget::clockRunning() const
{
    // True from a show until the next hide, as showEvent and hideEvent start and stop the timer.
    return m_timer->isActive();
}

void BasicDeviceWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void BasicDeviceWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(QStringLiteral("#ffffff")));
}
