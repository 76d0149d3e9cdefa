/*
 * Runs the device dialog in stages: the constructor creates and connects the widgets,
 * setDeviceType lays out those the type needs, and setEditMode prepares the fields for adding or
 * editing. A button press goes through startOperation, where checkInput builds m_working and
 * m_flow takes it over. The flow answers with an Outcome, and apply() carries that out on the
 * widgets; device answers and the busy timeout come back the same way. While m_flow has an
 * operation pending, a new operation, Cancel and closing are turned away.
 */
#include "AddDevicePage.h"

#include "BusyWidget.h"
#include "CDevManager.h"
#include "DeviceNoticeView.h"
#include "ResourcePort.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Creates the widgets as children of the page but without a layout; they have no proper place
// until setDeviceType has run.
AddDevicePage::AddDevicePage(QWidget *parent) : ShadowPop(parent)
{
    setObjectName(QStringLiteral("addPage"));
    setWindowModality(Qt::ApplicationModal);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setStyleSheet(QStringLiteral(
        "QLineEdit,QComboBox{border:1px solid lightgray;}"
        "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
        "QComboBox::down-arrow:hover{image:url(:/realCtrlBar/down_arrow_hover1);}"
        "QPushButton{border:1px solid lightgray;}"
        "QPushButton:hover{border:1px solid lightgreen;}"
        "QPushButton:pressed{border:1px solid blue;}"
        "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
        "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));

    m_nameLabel = makeLabel(tr("Device Name:"));
    m_styleLabel = makeLabel(tr("Login Style:"));
    m_addressLabel = makeLabel(tr("IP/Domain Name:"));
    m_portLabel = makeLabel(tr("Device Port:"));
    m_userLabel = makeLabel(tr("User Name:"));
    m_passwordLabel = makeLabel(tr("Password:"));
    m_makerLabel = makeLabel(tr("Manufacturer:"));
    m_devStyleLabel = makeLabel(tr("Device Style:"));
    m_serialLabel = makeLabel(tr("Serial Number:"));
    m_videoLabel = makeLabel(tr("Video Input:"));
    m_alarmInLabel = makeLabel(tr("Alarm Input:"));
    m_alarmOutLabel = makeLabel(tr("Alarm Output:"));
    m_codeLabel = makeLabel(tr("Intelligent Code:"));

    auto edit = [this](bool enabled) {
        auto *e = new QLineEdit(this);
        e->setFixedSize(180, 23);
        e->setEnabled(enabled);
        return e;
    };
    m_name = edit(true);
    m_address = edit(true);
    m_port = edit(true);
    // Keeps other characters than digits out while typing. It sets no upper limit, and text put in
    // with setText is not checked by it.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_port));
    m_user = edit(true);
    m_password = edit(true);
    m_password->setEchoMode(QLineEdit::Password);
    // The disabled fields from here on are filled by setForm, setEditMode and apply, not by the
    // user.
    m_serial = edit(false);
    m_videoIn = edit(false);
    m_alarmIn = edit(false);
    m_alarmOut = edit(false);
    m_code = edit(false);

    m_style = new QComboBox(this);
    m_style->setFixedSize(180, 23);
    // The order matters: slotAddStyleChanged and setControlsEnabled decide by index, 0 common, 1
    // P2P, 2 reverse.
    m_style->addItems({tr("Common Login"), tr("P2P Login"), tr("Reverse Login")});
    m_maker = new QComboBox(this);
    m_maker->setFixedSize(180, 23);
    // The code travels as item data, so form() and setForm() do not depend on the translated text
    // or on the position in the list.
    for (const DeviceForm::Manufacturer &m : DeviceForm::manufacturers())
        m_maker->addItem(tr(m.text), m.code);
    m_maker->setCurrentIndex(0);
    m_devStyle = new QComboBox(this);
    m_devStyle->setFixedSize(180, 23);
    m_devStyle->setEnabled(false);

    m_getInfo = new QPushButton(tr("Get Device Info"), this);
    m_getInfo->setFixedSize(120, 23);
    m_saveContinue = new QPushButton(tr("save and continue"), this);
    m_saveContinue->setFixedSize(120, 23);
    m_save = new QPushButton(tr("save"), this);
    m_save->setFixedSize(65, 23);
    m_cancel = new QPushButton(tr("cancel"), this);
    m_cancel->setFixedSize(65, 23);
    // An auto-default button would take the Return key for itself; with it off, Return is left to
    // keyPressEvent, which saves.
    for (QPushButton *b : {m_getInfo, m_saveContinue, m_save, m_cancel})
        b->setAutoDefault(false);
    m_groupByDevice = new QCheckBox(tr("group by device"), this);
    m_groupByDevice->setFixedSize(120, 23);
    m_saveAlarmVideo = new QCheckBox(tr("save alarm video"), this);
    m_saveAlarmVideo->setFixedSize(120, 23);

    // The message line belongs to no layout; resizeEvent places it.
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setAttribute(Qt::WA_TranslucentBackground);
    m_message->hide();
    m_busy = new BusyWidget(this);
    m_busy->hide();

    setTitleText(tr("Device Edit"));
    // Runs before the connections below, so filling in the defaults does not set off the combo
    // slots.
    resetForm();

    connect(m_saveContinue, &QPushButton::clicked, this, &AddDevicePage::slotSaveAndAddContinue);
    connect(m_save, &QPushButton::clicked, this, &AddDevicePage::slotSave);
    connect(m_cancel, &QPushButton::clicked, this, &AddDevicePage::slotCancel);
    connect(m_getInfo, &QPushButton::clicked, this, &AddDevicePage::slotGetDeviceInfo);
    connect(m_style, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddDevicePage::slotAddStyleChanged);
    connect(m_maker, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddDevicePage::slotManufactoryChanged);
    connect(m_busy, &BusyWidget::connectTimeout, this, &AddDevicePage::slotConnectTimeOut);
    // The connection is to the port installed at this moment. A port put in by setInstance later
    // is not heard by this page, so install it before creating the page.
    connect(ResourcePort::instance(), &ResourcePort::deviceAnswered, this, &AddDevicePage::onDeviceAnswer);
}

AddDevicePage::~AddDevicePage() = default;

QLabel *AddDevicePage::makeLabel(const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setFixedSize(110, 23);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Each call makes a new label; a blank text still takes up the 20 pixels and keeps the column
// even.
QLabel *AddDevicePage::marker(const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setFixedSize(20, 20);
    QFont f = l->font();
    f.setPixelSize(16);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:red;"));
    m_markers << l;
    return l;
}

// Builds the layout and sets the fixed size for the type. Meant to be called once per page and
// before setEditMode, because a widget holds one layout and the closing resetForm() would wipe a
// loaded device.
void AddDevicePage::setDeviceType(int type)
{
    if (type == m_type)
        return;
    m_type = type;
    // Puts label, field and marker into columns 0, 1 and 2 of one grid row.
    auto row = [this](QGridLayout *g, int r, QWidget *label, QWidget *field, const QString &mark) {
        if (label)
            g->addWidget(label, r, 0);
        if (field)
            g->addWidget(field, r, 1);
        g->addWidget(marker(mark), r, 2);
    };
    auto *outer = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    left->setVerticalSpacing(6);
    row(left, 0, m_nameLabel, m_name, QStringLiteral("*"));
    row(left, 1, m_styleLabel, m_style, QStringLiteral("*"));
    row(left, 2, m_addressLabel, m_address, QStringLiteral("*"));
    row(left, 3, m_portLabel, m_port, QStringLiteral("*"));
    row(left, 4, m_userLabel, m_user, QStringLiteral("*"));
    // The blank marker shows the password as the one field here that is not marked as required.
    row(left, 5, m_passwordLabel, m_password, QStringLiteral(" "));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveContinue);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    if (type == 2) {
        m_devStyle->clear();
        m_devStyle->addItem(tr("Decoder"));
        m_styleLabel->setText(tr("Device Type:"));
        // On a decoder page this combo selects the model instead of a login style. The model is
        // also stored as item data, which form() reads and setForm() searches. Signals are blocked
        // because clearing and refilling changes the current index.
        m_style->blockSignals(true);
        m_style->clear();
        m_style->addItem(QStringLiteral("DCM2207"), QStringLiteral("DCM2207"));
        m_style->addItem(QStringLiteral("DCM5514"), QStringLiteral("DCM5514"));
        m_style->blockSignals(false);
        left->addWidget(m_getInfo, 6, 1, Qt::AlignRight);
        left->setRowStretch(7, 1);
        left->addLayout(buttons, 8, 0, 1, 3);
        outer->addLayout(left);
        outer->addStretch(2);
        outer->setContentsMargins(0, 54, 0, 20);
        // These widgets are children of the page already and would appear unplaced when it is
        // shown, so those the decoder page does not lay out are hidden explicitly.
        for (QWidget *w : std::initializer_list<QWidget *>{m_makerLabel, m_maker, m_devStyleLabel, m_devStyle,
                              m_serialLabel, m_serial, m_videoLabel, m_videoIn, m_alarmInLabel, m_alarmIn,
                              m_alarmOutLabel, m_alarmOut, m_codeLabel, m_code, m_groupByDevice, m_saveAlarmVideo})
            w->hide();
        setFixedSize(400, 330);
        m_message->setFixedSize(450, 20);
    } else {
        // Each type other than 2 gets the encoder page: the input fields on the left, the device's
        // details and the buttons on the right.
        m_devStyle->clear();
        m_devStyle->addItem(tr("Encoder"));
        row(left, 6, m_makerLabel, m_maker, QStringLiteral("*"));
        left->setRowStretch(7, 1);
        left->addWidget(m_getInfo, 8, 1, Qt::AlignRight);
        auto *right = new QGridLayout;
        right->setVerticalSpacing(6);
        right->addWidget(m_devStyleLabel, 0, 0);
        right->addWidget(m_devStyle, 0, 1);
        right->addWidget(m_serialLabel, 1, 0);
        right->addWidget(m_serial, 1, 1);
        right->addWidget(m_videoLabel, 2, 0);
        right->addWidget(m_videoIn, 2, 1);
        right->addWidget(m_alarmInLabel, 3, 0);
        right->addWidget(m_alarmIn, 3, 1);
        right->addWidget(m_alarmOutLabel, 4, 0);
        right->addWidget(m_alarmOut, 4, 1);
        right->addWidget(m_codeLabel, 5, 0);
        right->addWidget(m_code, 5, 1);
        auto *checks = new QHBoxLayout;
        checks->addWidget(m_groupByDevice);
        checks->addWidget(m_saveAlarmVideo);
        right->addLayout(checks, 6, 0, 1, 2);
        right->setRowStretch(7, 1);
        right->addLayout(buttons, 8, 0, 1, 2);
        outer->addLayout(left);
        outer->addLayout(right);
        outer->addStretch(3);
        outer->setContentsMargins(0, 54, 10, 20);
        setFixedSize(680, 350);
        m_message->setFixedSize(670, 20);
    }
    resetForm();
}

// Puts the fields back to their defaults and forgets both records. The mode is kept, so a page in
// edit mode has no stored device after this until setEditMode loads one again.
void AddDevicePage::resetForm()
{
    m_name->clear();
    // Left unblocked: when the index changes on an encoder page, slotAddStyleChanged unlocks port
    // and user and restores the address label. With index 0 already set no signal comes, so the
    // values are written below as well.
    m_style->setCurrentIndex(0);
    m_address->clear();
    m_port->setText(QStringLiteral("8000"));
    m_user->setText(QStringLiteral("admin"));
    m_password->clear();
    m_password->setPlaceholderText(QString());
    // Blocked so that slotManufactoryChanged does not write its own port and user over the
    // defaults just set.
    m_maker->blockSignals(true);
    m_maker->setCurrentIndex(0);
    m_maker->blockSignals(false);
    m_maker->setEnabled(m_mode != 2);
    for (QLineEdit *e : {m_serial, m_videoIn, m_alarmIn, m_alarmOut, m_code})
        e->clear();
    // Ticked on decoder pages too, where the box is hidden; startOperation therefore tests the
    // type and the mode besides the box.
    m_groupByDevice->setChecked(true);
    m_saveAlarmVideo->setChecked(false);
    setMessage(QString());
    m_stored.clear();
    m_working.clear();
}

// Mode 2 loads the device with deviceId for editing; another mode adds a device and ignores the
// id. Call it before each showing, since saving or cancelling may have reset the form.
void AddDevicePage::setEditMode(int mode, int deviceId)
{
    // Set before resetForm(), which reads the mode to lock or unlock the manufacturer.
    m_mode = mode;
    resetForm();
    if (mode != 2) {
        m_maker->setEnabled(true);
        m_groupByDevice->setVisible(m_type == 1);
        m_saveContinue->show();
        return;
    }
    m_maker->setEnabled(false);
    m_groupByDevice->hide();
    m_saveContinue->hide();
    // Has to follow resetForm(), which empties m_stored. When the device is not found, the page
    // keeps the default values and an empty record.
    if (!CDevManager::instance()->getDevice(deviceId, &m_stored)) {
        m_stored.clear();
        return;
    }
    DeviceForm f = DeviceForm::fromRecord(m_stored, m_type);
    setForm(f);
    // setForm() does not cover this field.
    m_code->setText(QStringLiteral("0"));
    // resetForm() removes this hint again, so it shows only while a device is being edited.
    m_password->setPlaceholderText(tr("unchanged unless typed"));
}

// Takes a snapshot of the fields as typed, without checking them; checkInput does that.
DeviceForm AddDevicePage::form() const
{
    DeviceForm f;
    f.name = m_name->text();
    // A combo without a selection reports -1, which is passed on as 0.
    f.loginStyleIndex = qMax(0, m_style->currentIndex());
    // The decoder's model comes from the item data; encoder entries carry no data, so their
    // visible text is used.
    f.loginStyleText = m_type == 2 ? m_style->currentData().toString() : m_style->currentText();
    if (f.loginStyleText.isEmpty())
        f.loginStyleText = m_style->currentText();
    f.address = m_address->text();
    f.port = m_port->text();
    f.user = m_user->text();
    f.password = m_password->text();
    f.manufacturerCode = m_maker->currentData().toInt();
    f.serial = m_serial->text();
    f.videoIn = m_videoIn->text();
    f.alarmIn = m_alarmIn->text();
    f.alarmOut = m_alarmOut->text();
    f.groupByDevice = m_groupByDevice->isChecked();
    f.saveAlarmVideo = m_saveAlarmVideo->isChecked();
    return f;
}

void AddDevicePage::setForm(const DeviceForm &f)
{
    // An unknown code gives -1 and leaves the manufacturer as it is. The signal is blocked so that
    // the port and user defaults of the manufacturer are not filled in.
    const int maker = m_maker->findData(f.manufacturerCode);
    m_maker->blockSignals(true);
    if (maker >= 0)
        m_maker->setCurrentIndex(maker);
    m_maker->blockSignals(false);
    m_name->setText(f.name);
    // The style has to be set before address, port and user: on an encoder page a changed index
    // runs slotAddStyleChanged, which clears the address and overwrites the other two.
    if (m_type == 2) {
        const int i = m_style->findData(f.loginStyleText);
        if (i >= 0)
            m_style->setCurrentIndex(i);
    } else if (f.loginStyleIndex >= 0 && f.loginStyleIndex < m_style->count()) {
        m_style->setCurrentIndex(f.loginStyleIndex);
    }
    m_address->setText(f.address);
    m_port->setText(f.port);
    m_user->setText(f.user);
    m_password->setText(f.password);
    m_groupByDevice->setChecked(f.groupByDevice);
    m_saveAlarmVideo->setChecked(f.saveAlarmVideo);
    m_serial->setText(f.serial);
    m_videoIn->setText(f.videoIn);
    m_alarmIn->setText(f.alarmIn);
    m_alarmOut->setText(f.alarmOut);
}

QString AddDevicePage::messageLineText() const
{
    return m_message->text();
}

// An empty text hides the line altogether.
void AddDevicePage::setMessage(const QString &text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// Adapts the fields to the login style, starting with an empty address because an address of one
// style means nothing in another. Style 0 leaves port and user open, style 1 locks both, and style
// 2 locks the port only.
void AddDevicePage::slotAddStyleChanged(int index)
{
    // The combo holds models here, and changing the model must not clear a typed address.
    if (m_type == 2)
        return;
    m_address->clear();
    if (index == 0) {
        m_port->setText(QStringLiteral("8000"));
        m_port->setEnabled(true);
        m_user->setText(QStringLiteral("admin"));
        m_user->setEnabled(true);
        m_addressLabel->setText(tr("IP/Domain Name:"));
        m_maker->setEnabled(m_mode != 2);
    } else if (index == 1) {
        m_port->setText(QStringLiteral("1"));
        m_port->setEnabled(false);
        m_user->setText(QStringLiteral("admin"));
        m_user->setEnabled(false);
        // The same edit takes the account in this style, so form() returns it as the address.
        m_addressLabel->setText(tr("P2PAccount:"));
        m_maker->setCurrentIndex(0);
        m_maker->setEnabled(false);
    } else if (index == 2) {
        m_user->setText(QStringLiteral("admin"));
        m_user->setEnabled(true);
        m_port->setText(QStringLiteral("0"));
        m_port->setEnabled(false);
        m_addressLabel->setText(tr("IP/Domain Name:"));
        m_maker->setCurrentIndex(0);
        m_maker->setEnabled(false);
    }
}

// Fills in the user and the usual port of the newly chosen manufacturer. An empty default port
// leaves the typed one alone.
void AddDevicePage::slotManufactoryChanged(int index)
{
    // In edit mode the values of the stored device must stay; -1 means that the combo has no entry
    // selected.
    if (m_mode == 2 || index < 0)
        return;
    m_user->setText(QStringLiteral("admin"));
    const QString port = DeviceForm::defaultPort(m_maker->itemData(index).toInt());
    if (!port.isEmpty())
        m_port->setText(port);
}

// Checks the fields against the stored record and the managed devices. On success m_working holds
// the record to use; otherwise it is emptied, the reason is shown and false is returned.
bool AddDevicePage::checkInput()
{
    const DeviceInputCheck::Result r = DeviceInputCheck::check(
        form(), m_type, m_mode, m_stored, CDevManager::instance()->getAllDevices());
    // Written back before the result is looked at, so the name appears in the field even when the
    // check fails.
    m_name->setText(r.filledName);
    if (!r.ok) {
        m_working.clear();
        ZMessageBox::showMessage(r.text, ZMessageBox::Ok, r.title);
        return false;
    }
    m_working = r.record;
    return true;
}

// Common path of test login, save, and save and continue; op tells the flow which one it is.
void AddDevicePage::startOperation(int op)
{
    // The pending test comes first: Return can still arrive while the buttons are disabled, and a
    // second check would replace m_working in the middle of an operation.
    if (m_flow.pending() != DeviceEditFlow::None || !checkInput())
        return;
    // Grouping by device is requested only when adding an encoder, whatever the hidden box says.
    apply(m_flow.start(op, m_working, m_mode, m_type, m_stored,
                       m_groupByDevice->isChecked() && m_type == 1 && m_mode != 2));
}

// Carries out the parts of an outcome independently of each other. One with no flag set, a null
// message line and no error text changes nothing, which lets onDeviceAnswer pass every answer
// through here.
void AddDevicePage::apply(const DeviceEditFlow::Outcome &out)
{
    if (out.waiting) {
        m_busy->placeCentred(this);
        m_busy->start(1000);
        setControlsEnabled(false);
    }
    // The controls are released before the steps below, so that a reset form or a reopened page is
    // usable.
    if (out.finished) {
        m_busy->stop();
        setControlsEnabled(true);
    }
    if (out.fillInfo) {
        m_serial->setText(out.serial);
        m_videoIn->setText(QString::number(out.videoIn));
        m_alarmIn->setText(QString::number(out.alarmIn));
    }
    // Null means leave the line alone, while an empty text that is not null clears and hides it.
    if (!out.messageLine.isNull())
        setMessage(out.messageLine);
    if (out.resetForm)
        resetForm();
    if (out.hideDialog)
        hide();
    // Comes last because the box waits for the user; by then the page is already unlocked, reset
    // or hidden as asked.
    if (!out.errorText.isEmpty())
        ZMessageBox::showMessage(out.errorText, ZMessageBox::Ok);
}

// Locks the inputs during an operation and unlocks them afterwards without opening what the login
// style or the edit mode keeps locked. After a P2P login, for example, on = true enables the
// address and password, but port, user and manufacturer stay disabled.
void AddDevicePage::setControlsEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_groupByDevice, m_getInfo, m_saveContinue, m_save,
                                                       m_cancel, m_name, m_style, m_address, m_password})
        w->setEnabled(on);
    // The port is not touched in this branch: slotAddStyleChanged has disabled it for styles 1 and
    // 2, and it must stay so.
    if (m_style->currentIndex() != 0 && m_type != 2) {
        m_maker->setCurrentIndex(0);
        m_maker->setEnabled(false);
    } else {
        m_port->setEnabled(on);
        m_maker->setEnabled(on && m_mode != 2);
    }
    // Style 1 on an encoder page keeps the user locked; in the other cases it follows on.
    m_user->setEnabled(m_type != 2 && m_style->currentIndex() == 1 ? false : on);
}

void AddDevicePage::slotGetDeviceInfo()
{
    startOperation(DeviceEditFlow::TestLogin);
}

void AddDevicePage::slotSave()
{
    startOperation(DeviceEditFlow::Save);
}

void AddDevicePage::slotSaveAndAddContinue()
{
    startOperation(DeviceEditFlow::SaveAndContinue);
}

// Hides the page without going through closeEvent, so it needs its own test for a pending
// operation.
void AddDevicePage::slotCancel()
{
    if (m_flow.pending() != DeviceEditFlow::None)
        return;
    resetForm();
    hide();
}

void AddDevicePage::closeEvent(QCloseEvent *event)
{
    // The title's close and the window system's (Alt+F4) wait for the
    // device's answer, as Cancel does.
    if (m_flow.pending() != DeviceEditFlow::None) {
        event->ignore();
        return;
    }
    ShadowPop::closeEvent(event);
}

// Lets the flow decide how an operation ends that got no answer in time.
void AddDevicePage::slotConnectTimeOut()
{
    apply(m_flow.onTimeout());
}

// The port broadcasts the answers for other pages as well; matching one to the pending operation
// is left to the flow. The view is valid only during this call, so its values are passed on at
// once.
void AddDevicePage::onDeviceAnswer(const DeviceNoticeView &v)
{
    apply(m_flow.onAnswer(v.code(), v.deviceText(), v.result(), v.serialNumber(), v.videoInputs(),
                          v.alarmInputs()));
}

// The base handler is not called, so its own key handling does not run. Return on the main
// keyboard saves; the keypad's Enter is a different key code and does not.
void AddDevicePage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return)
        slotSave();
    // Every other key, Escape included, leaves the dialog as it is.
}

void AddDevicePage::resizeEvent(QResizeEvent *event)
{
    ShadowPop::resizeEvent(event);
    // Keeps the 20-pixel line at the bottom edge for either page size.
    m_message->move(0, height() - 20);
}

// Remembers where the window and the pointer were, so that the page can be dragged from its free
// area.
void AddDevicePage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressWindowPos = pos();
        m_pressGlobalPos = event->globalPos();
    }
}

void AddDevicePage::mouseMoveEvent(QMouseEvent *event)
{
    // Counted from the press in screen coordinates, since local ones shift with the window. Window
    // at (100, 100), press at (150, 120), pointer now at (170, 125): the window goes to (120,
    // 105).
    if (m_dragging)
        move(m_pressWindowPos + event->globalPos() - m_pressGlobalPos);
}

void AddDevicePage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
