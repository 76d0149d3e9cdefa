/*
 * Edits the alarm sound files and storage folders kept in the configuration, in a form with one
 * field per FileSettings index. readConfig() fills the fields, formValues() collects them, and
 * onClickedSave() has them checked and written, then asks for a restart. Edits live only in the
 * form until then: showing the page again reads the stored values over them.
 */
#include "FileConfigWidget.h"

#include "GlobalDataCenter.h"
#include "SettingsSave.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const char kStyle[] =
    "QWidget{font-size:12px;color:#343434;}"
    "QPushButton{min-width:68px;min-height:26px;border:1px solid #bbbbbb;background:#ffffff;}"
    "QPushButton:hover,QPushButton:pressed{border:1px solid #32b332;}"
    "QLineEdit{min-width:485px;min-height:26px;border:1px solid #bbbbbb;}";
const char kHeaderStyle[] =
    "QLabel{ background:#c6e6fd; min-height:20px;padding:0 6px 0 6px; border-left:5px solid #0582ec; }";

// The returned row has no parent yet: the caller must add it to a layout, which takes it over. The
// stretch keeps the label from filling the whole row.
QHBoxLayout *sectionHeader(QLabel *label)
{
    label->setStyleSheet(QLatin1String(kHeaderStyle));
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch();
    return row;
}

} // namespace

FileConfigWidget::FileConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QLatin1String(kStyle));
    // Indexed like the fields of FileSettings, sounds first; a label out of order would name the
    // wrong setting.
    const QString labels[FileSettings::FieldCount] = {
        tr("videoBlocked:"), tr("motionDeteced:"), tr("videoLost:"),   tr("lineBreak:"),
        tr("zoneBreak:"),    tr("faceDetect"),     tr("diskError:"),   tr("outAlarm:"),
        tr("capturePath:"),  tr("recordPath:"),    tr("downloadPath:"), tr("configPath:")};
    auto *outer = new QHBoxLayout(this);
    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);
    auto *sounds = new QGridLayout;
    auto *folders = new QGridLayout;
    for (int i = 0; i < FileSettings::FieldCount; ++i) {
        const bool sound = FileSettings::isSound(i);
        QGridLayout *grid = sound ? sounds : folders;
        // Folders follow the sounds in the index but fill their own grid, so index SoundCount
        // lands in row 0.
        const int row = sound ? i : i - FileSettings::SoundCount;
        m_fields[i] = new QLineEdit(centre);
        // Folder fields cannot be typed into; the operator changes them through their button or
        // Reset.
        m_fields[i]->setEnabled(sound);
        m_browse[i] = new QPushButton(tr("Browser"), centre);
        grid->addWidget(new QLabel(labels[i], centre), row, 0, Qt::AlignRight);
        grid->addWidget(m_fields[i], row, 1);
        grid->addWidget(m_browse[i], row, 2);
        // Queued: the dialog opens after the click has been handled.
        connect(m_browse[i], &QPushButton::clicked, this, [this, i] { browse(i); }, Qt::QueuedConnection);
        if (!sound)
            continue;
        m_play[i] = new QPushButton(centre);
        m_play[i]->setMinimumWidth(30);
        m_play[i]->setIcon(QIcon(QStringLiteral(":/common/wav-sound")));
        m_play[i]->setToolTip(tr("Audition"));
        grid->addWidget(m_play[i], row, 3);
        // Plays what the field holds at that moment, so a sound can be heard before it is saved.
        connect(m_play[i], &QPushButton::clicked, this,
                [this, i] { GlobalDataCenter::instance()->playSound(m_fields[i]->text()); }, Qt::QueuedConnection);
    }
    column->addLayout(sectionHeader(new QLabel(tr("Alarm Sound"), centre)));
    column->addLayout(sounds);
    column->addLayout(sectionHeader(new QLabel(tr("File KeepPath"), centre)));
    column->addLayout(folders);
    auto *reset = new QPushButton(tr("Reset"), centre);
    auto *save = new QPushButton(tr("Save"), centre);
    reset->setFixedWidth(100);
    save->setFixedWidth(100);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset);
    buttons->addWidget(save);
    column->addLayout(buttons);
    column->addStretch();
    outer->addStretch();
    outer->addWidget(centre);
    outer->addStretch();
    connect(reset, &QPushButton::clicked, this, &FileConfigWidget::onClickedReback);
    // Through a lambda, because clicked() carries its checked state: connected directly, it would
    // pass false as reboot and onClickedSave() would return at once.
    connect(save, &QPushButton::clicked, this, [this] { onClickedSave(true); }, Qt::QueuedConnection);
    readConfig();
}

void FileConfigWidget::readConfig()
{
    GlobalDataCenter *data = GlobalDataCenter::instance();
    const FileSettings s = FileSettings::read(*data->openConfig(), data->dataFolder());
    for (int i = 0; i < FileSettings::FieldCount; ++i)
        m_fields[i]->setText(s.fields[i]);
}

QString FileConfigWidget::choosePath(bool wavFile)
{
    if (wavFile)
        return QFileDialog::getOpenFileName(this, tr("Select a wav file!"), QStringLiteral("."),
                                            tr("Image Files(*.wav)"));
    return QFileDialog::getExistingDirectory(this, tr("Select a directory"), QStringLiteral("."));
}

void FileConfigWidget::browse(int index)
{
    const QString path = choosePath(FileSettings::isSound(index));
    // An empty path means the dialog was cancelled; the field keeps its text.
    if (!path.isEmpty())
        m_fields[index]->setText(path);
}

// Puts the defaults into the form only: onClickedSave(false) returns before checking or writing,
// so they are stored once Save is pressed.
void FileConfigWidget::onClickedReback()
{
    const FileSettings s = FileSettings::defaults(GlobalDataCenter::instance()->dataFolder());
    for (int i = 0; i < FileSettings::FieldCount; ++i)
        m_fields[i]->setText(s.fields[i]);
    onClickedSave(false);
}

FileSettings FileConfigWidget::formValues() const
{
    FileSettings s;
    for (int i = 0; i < FileSettings::FieldCount; ++i)
        s.fields[i] = m_fields[i]->text();
    return s;
}

void FileConfigWidget::onClickedSave(bool reboot)
{
    if (!reboot)
        return;
    GlobalDataCenter *data = GlobalDataCenter::instance();
    const FileSettings s = formValues();
    // problem tests true when the check found something, and only then is problem.field used as an
    // index.
    const FileSettings::Problem problem = s.check(data->dataFolder());
    // The write goes in as a callback for SettingsSave::run() to call; the restart is asked for
    // only if run() returns true.
    if (SettingsSave::run(problem.message, problem ? m_fields[problem.field] : nullptr,
                          [&s, data] { return s.write(*data->openConfig(), data->dataFolder()); }))
        emit restartRequested();
}

void FileConfigWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    readConfig();
}

void FileConfigWidget::paintEvent(QPaintEvent *)
{
    // Fills the background itself, as kStyle sets none for a plain QWidget.
    QPainter(this).fillRect(rect(), QColor(QStringLiteral("#ffffff")));
}
