/*
 * Shows one dialog that serves either import or export of a configuration archive, switched by
 * setMode(). The path field and the boxes are the shared state: choosePath() and box clicks fill
 * them, and takeRequest() turns them into a path and a flag word for the two slots. Export hands
 * these to ConfigExport; import reads the archive again, unseals the device passwords, asks for a
 * yes and only then replaces stores. Once that replacement has been tried, a restart is requested
 * whatever its outcome.
 */
#include "ExportConfigWidget.h"

#include "ArchiveWork.h"
#include "ConfigArchive.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "ConfigKinds.h"
#include "ConfigStores.h"
#include "ShadowFramePainter.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One hook shared by all dialogs, since askPassphrase() is static; it stays empty until set, and
// empty means the operator is prompted.
ExportConfigWidget::PassphraseHook &passphraseHook()
{
    static ExportConfigWidget::PassphraseHook hook;
    return hook;
}

const char kButtonStyle[] = "QPushButton{ border:1px solid #c9c8cd; min-width:72px; min-height:24px; }"
                            "QPushButton:hover{ border:1px solid #32b332; }";

// Reads the archive into archive's staging off the GUI thread, or tells why
// it is refused (or that the operator cancelled).
bool readArchive(QWidget *parent, ConfigImport &archive, const QString &path)
{
    QString error;
    // error and archive are captured by reference and used right after, so the job must be over
    // when run() returns.
    const bool ok = ArchiveWork::run(parent, ExportConfigWidget::tr("Reading the config file..."),
                                     [&](const ArchiveWork::Progress &progress) {
                                         archive.setProgress(progress);
                                         return archive.read(path, &error);
                                     });
    // The import goes on using archive after this job, so the job's callback is taken out of it.
    archive.setProgress(nullptr);
    if (ok)
        return true;
    ZMessageBox::showMessage(error.isEmpty() ? ConfigArchive::cancelledText() : error, ZMessageBox::Ok);
    return false;
}

QString archiveSuffix()
{
    return QStringLiteral(".cfg");
}

} // namespace

ExportConfigWidget::ExportConfigWidget(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)
    , m_shadow(QStringLiteral(":/background/shadow"))
{
    setMinimumSize(270, 140);
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);

    auto *root = new QVBoxLayout(this);
    // Inside the shadow frame: the title band stops short of its right edge.
    root->setContentsMargins(ShadowFramePainter::ThinTopBorders);
    m_title = new QLabel(this);
    m_title->setFixedHeight(33);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("background-color:rgb(235,246,251);border-bottom-color:#dae5ea;"
                                          "border-bottom-width: 1px;border-bottom-style : solid;"));
    root->addWidget(m_title);
    root->addSpacing(10);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(50, 20, 50, 20);
    auto *pathLabel = new QLabel(tr("Path:"), this);
    pathLabel->setFixedHeight(30);
    pathLabel->setMinimumWidth(45); // wider where the caption needs it
    pathLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_path = new QLineEdit(this);
    m_path->setFixedHeight(30);
    m_path->setStyleSheet(QStringLiteral("QLineEdit{ border:1px solid #c9c8cd; }"));
    m_select = new QPushButton(tr("Select..."), this);
    m_select->setFixedSize(64, 30);
    m_select->setStyleSheet(QString::fromLatin1(kButtonStyle));
    grid->addWidget(pathLabel, 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(m_select, 0, 2);
    grid->setRowMinimumHeight(1, 15);
    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    // Boxes are appended in kind order, so an index into m_boxes is the kind itself; the other
    // methods rely on that.
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        auto *box = new QCheckBox(ConfigKinds::boxLabel(kind), this);
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
                                          "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"
                                          "QCheckBox::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}"));
        boxes->addWidget(box);
        m_boxes << box;
        // clicked() comes from a click, not from setChecked(), so the handler can set the other
        // boxes without being called again.
        connect(box, &QCheckBox::clicked, this, [this, kind] { onSlotCheckBoxSelectedFunc(kind); });
    }
    grid->addLayout(boxes, 2, 1);
    root->addLayout(grid);
    root->addStretch();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(50, 10, 50, 10);
    row->addStretch();
    m_import = new QPushButton(tr("import"), this);
    m_export = new QPushButton(tr("export"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *b : {m_import, m_export, m_cancel}) {
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
        row->addWidget(b);
    }
    root->addLayout(row);
    root->addSpacing(30);

    // In no layout: resizeEvent() keeps it in the top right corner.
    m_close = new QPushButton(this);
    m_close->setFixedSize(20, 20);
    m_close->setToolTip(tr("Close"));
    m_close->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/sysButton/exit);}"
                                          "QPushButton:hover{border-image:url(:/sysButton/exit-hover);}"
                                          "QPushButton:pressed{border-image:url(:/sysButton/exit-pressed);}"));

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_select, &QPushButton::clicked, this, &ExportConfigWidget::onSlotChoosePathToSave);
    connect(m_export, &QPushButton::clicked, this, &ExportConfigWidget::onSlotExportConfigFunc);
    connect(m_import, &QPushButton::clicked, this, &ExportConfigWidget::onSlotImportConfigFunc);
    // Last, because setMode() touches the title, the path, the boxes and both action buttons.
    setMode(ImportMode);
}

void ExportConfigWidget::setPassphraseHook(PassphraseHook hook)
{
    passphraseHook() = std::move(hook);
}

// Starts from a cleared dialog, so a path or ticks from one mode do not carry over to the other. A
// value outside Mode is stored but leaves title and buttons as they were.
void ExportConfigWidget::setMode(int mode)
{
    resetDialog();
    m_mode = mode;
    if (mode == ImportMode) {
        m_title->setText(tr("import config"));
        m_import->show();
        m_export->hide();
    } else if (mode == ExportMode) {
        m_title->setText(tr("export config"));
        m_import->hide();
        m_export->show();
    }
}

// Enabling matters as much as unticking: choosePath() disables the boxes an archive lacks, and
// that must not outlast the archive's path.
void ExportConfigWidget::resetDialog()
{
    m_path->clear();
    for (QCheckBox *box : qAsConst(m_boxes)) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}

// Qt has already toggled the clicked box, so the ticks read here are the state after the click
// that applyClick() expects.
void ExportConfigWidget::onSlotCheckBoxSelectedFunc(int kind)
{
    QVector<bool> checked;
    for (QCheckBox *box : qAsConst(m_boxes))
        checked << box->isChecked();
    bool enableDevices = false;
    ConfigKinds::applyClick(checked, kind, &enableDevices);
    for (int k = 0; k < m_boxes.size(); ++k) {
        // A box the archive lacks stays off.
        m_boxes.at(k)->setChecked(checked.at(k) && m_boxes.at(k)->isEnabled());
    }
    if (enableDevices)
        m_boxes.at(ConfigKinds::Devices)->setEnabled(true);
}

void ExportConfigWidget::onSlotChoosePathToSave()
{
    const QString title = tr("Select the config file!");
    const QString filter = tr("Config Files(*.cfg)");
    const QString path = m_mode == ImportMode
                             ? QFileDialog::getOpenFileName(this, title, QStringLiteral("."), filter)
                             : QFileDialog::getSaveFileName(this, title, QStringLiteral("."), filter);
    if (!path.isEmpty())
        choosePath(path);
}

void ExportConfigWidget::choosePath(const QString &path)
{
    if (m_mode == ExportMode) {
        // The test is case-sensitive, as in takeRequest(): site becomes site.cfg, site.cfg stays,
        // site.CFG becomes site.CFG.cfg.
        m_path->setText(path.endsWith(archiveSuffix()) ? path : path + archiveSuffix());
        return;
    }
    if (m_mode != ImportMode)
        return;
    // Read only to learn which kinds the archive holds; this object and its staging folder end
    // with the method, and the import reads the archive again.
    ConfigImport archive(QDir::currentPath());
    if (!readArchive(this, archive, path))
        return;
    for (int k = 0; k < m_boxes.size(); ++k) {
        const bool present = archive.flags() & ConfigKinds::mask(k);
        m_boxes.at(k)->setChecked(present);
        m_boxes.at(k)->setEnabled(present);
    }
    m_path->setText(path);
}

bool ExportConfigWidget::takeRequest(const QString &noKind, QString *path, quint32 *flags) const
{
    *path = m_path->text();
    if (path->isEmpty() || !path->endsWith(archiveSuffix())) {
        ZMessageBox::showMessage(tr("the path of config file is invalid!"), ZMessageBox::Ok);
        return false;
    }
    // A disabled box does not count even if ticked; Devices and User alone give 1 + 128 = 129.
    QVector<bool> checked;
    for (QCheckBox *box : m_boxes)
        checked << (box->isChecked() && box->isEnabled());
    *flags = ConfigKinds::flagsOf(checked);
    if (!*flags) {
        ZMessageBox::showMessage(noKind, ZMessageBox::Ok);
        return false;
    }
    return true;
}

// Cancelling the prompt returns an empty string too, so it means leaving the passwords out, not
// stopping the export or import.
QString ExportConfigWidget::askPassphrase(bool forExport)
{
    if (passphraseHook())
        return passphraseHook()(forExport);
    const QString text = forExport
                             ? tr("A passphrase for the device passwords in the archive (empty: leave them out):")
                             : tr("The passphrase of the archive's device passwords (empty: leave them out):");
    return QInputDialog::getText(nullptr, tr("Passphrase"), text, QLineEdit::Password);
}

// A failed export keeps the dialog open with its path and ticks, so the operator can change them
// and try again.
void ExportConfigWidget::onSlotExportConfigFunc()
{
    QString path;
    quint32 flags = 0;
    if (!takeRequest(tr("select the type of export data!"), &path, &flags))
        return;
    // The passwords belong to the device store, so without Devices there is nothing to ask for.
    const QString passphrase =
        (flags & ConfigKinds::mask(ConfigKinds::Devices)) ? askPassphrase(true) : QString();
    const ConfigExport::Result result = ConfigExport::run(QDir::currentPath(), path, flags, passphrase);
    if (!result.ok) {
        ZMessageBox::showMessage(result.error, ZMessageBox::Ok);
        return;
    }
    hide();
    QString done = tr("export successfully!");
    if (result.passwordsLeftOut > 0)
        done += QLatin1Char('\n') + tr("The device passwords were left out of the archive (no passphrase).");
    ZMessageBox::showMessage(done, ZMessageBox::Ok);
}

// The steps that can be refused or cancelled by the operator come before importStarting(), so
// returning early there has replaced no store. After that signal the method runs on to
// restartRequested() without another return.
void ExportConfigWidget::onSlotImportConfigFunc()
{
    QString path;
    quint32 chosen = 0;
    if (!takeRequest(tr("select the type of import data!"), &path, &chosen))
        return;
    // Only what the archive named now holds: read and checked afresh.
    ConfigImport archive(QDir::currentPath());
    if (!readArchive(this, archive, path))
        return;
    QString error;
    // The path field can be edited by hand after the boxes were set, so they may not match this
    // archive. Chosen 129 against flags 1 leaves 128, and the import stops; replace() needs a
    // subset of flags().
    if (chosen & ~archive.flags()) {
        ZMessageBox::showMessage(tr("The archive does not hold every chosen kind!"), ZMessageBox::Ok);
        return;
    }
    int leftOut = 0;
    const bool devices = chosen & ConfigKinds::mask(ConfigKinds::Devices);
    const QString passphrase = devices && archive.needsPassphrase() ? askPassphrase(false) : QString();
    // The key derivation takes a while: off the GUI thread too.
    if (devices
        && !ArchiveWork::run(this, tr("Opening the device passwords..."), [&](const ArchiveWork::Progress &progress) {
               // The one place this job checks for a cancel: unsealPasswords() is given no
               // progress callback here.
               if (!progress(0)) {
                   error = ConfigArchive::cancelledText();
                   return false;
               }
               return archive.unsealPasswords(passphrase, &leftOut, &error);
           })) {
        ZMessageBox::showMessage(error.isEmpty() ? ConfigArchive::cancelledText() : error, ZMessageBox::Ok);
        return;
    }
    QString question = tr("import will cover the old config and restart,continue?");
    if (chosen & ConfigKinds::mask(ConfigKinds::User))
        question += QLatin1Char('\n')
                    + tr("Afterwards only the archive's users can log in; these can manage users: %1")
                          .arg(archive.userManagers().join(QStringLiteral(", ")));
    if (leftOut > 0)
        question += QLatin1Char('\n') + tr("The device passwords are left out (no passphrase); enter them again afterwards.");
    // Any answer but Yes drops archive together with its staged copies; the stores are unchanged.
    if (ZMessageBox::showMessage(question, ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;

    // From here alarms are no longer dispatched, until the restart.
    emit importStarting();
    bool replaced = false;
    {
        // Alarms the event centre had not stored yet wait for the file in
        // place after the replacement: they are this installation's.
        ConfigStores stores;
        // release() runs for each chosen kind before its file goes, afterImport() once all new
        // files are in place. The inner block ends the life of stores right after, before the
        // error message and the restart.
        replaced = archive.replace(chosen, [&stores](int kind) { stores.release(kind); }, &error,
                                   &ConfigStores::afterImport);
    }
    // A failure does not return: release() may already have closed stores, so this path ends in a
    // restart as well.
    if (!replaced)
        ZMessageBox::showMessage(error, ZMessageBox::Ok);
    hide();
    // The released stores are gone until the program starts again.
    emit restartRequested();
}

// Only a left press in the top 30 pixels starts a drag; m_press keeps the grabbed point relative
// to the dialog.
void ExportConfigWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < 30) {
        m_dragging = true;
        m_press = event->pos();
    }
    QDialog::mousePressEvent(event);
}

void ExportConfigWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps the grabbed point under the cursor: pressed at (40, 10) and now at (540, 310) on
    // screen, the window moves to (500, 300).
    if (m_dragging)
        move(event->globalPos() - m_press);
    QDialog::mouseMoveEvent(event);
}

void ExportConfigWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void ExportConfigWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height();
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, m_shadow, w, h, ShadowFramePainter::ThinTopBorders);
    // The white body, in two pieces that overlap.
    p.fillRect(QRect(QPoint(5, 3), QPoint(w - 6, h - 48)), Qt::white);
    // QRect takes inclusive corners. At 270 by 140 the pieces cover rows 3 to 92 and 88 to 132,
    // columns 5 to 264, which leaves 5 pixels at each side and 7 below for the frame.
    p.fillRect(QRect(QPoint(5, h - 52), QPoint(w - 6, h - 8)), Qt::white);
}

void ExportConfigWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The button is 20 wide, so a gap of 10 pixels stays on its right: at width 270 it covers
    // columns 240 to 259.
    m_close->move(width() - 30, 5);
}
