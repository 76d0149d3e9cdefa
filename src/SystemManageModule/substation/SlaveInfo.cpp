/*
 * Builds the form for a sub-station's device data and runs a test login with it. A click on the
 * sign-in button checks the fields, puts the result into the manager's edit record and sends the
 * login; the answer comes back as a notice signal, while a timer watches for the wait running out.
 * The login test object holds the state, and the two signals report when a test passed or stopped
 * counting.
 */
#include "SlaveInfo.h"

#include "AddressEdit.h"
#include "LogicMdlCodes.h"
#include "SlaveManage.h"
#include "SlaveStateText.h"
#include "SlaveWizardStyle.h"
#include "Utf8Text.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The status label's designed width; longer texts widen it.
const int kStatusWidth = 65;

// A monotonic clock started on first use, so a change of the system time can neither shorten nor
// stretch the wait. Only differences between two readings mean anything.
qint64 steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

// The clock can be passed in, so that the wait can be driven without real time; an empty one falls
// back to steadyMs.
SlaveInfo::SlaveInfo(SlaveManage *manager, QWidget *parent, Clock clock)
    : QWidget(parent), m_manager(manager), m_clock(clock ? std::move(clock) : Clock(steadyMs))
{
    setFixedHeight(300);
    setStyleSheet(SlaveWizardStyle::button());
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(110, 25, 110, 25);
    grid->setVerticalSpacing(15);
    m_name = new QLineEdit(this);
    m_ip = new AddressEdit(this);
    m_port = new QLineEdit(this);
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_remark = new QLineEdit(this);
    const struct
    {
        QString caption;
        QLineEdit *edit;
        bool marked;
    } rows[] = {{tr("Sub-station Name:"), m_name, true}, {tr("IP:"), m_ip, true},
                {tr("Port:"), m_port, true},              {tr("UserName:"), m_user, true},
                {tr("PassWord:"), m_password, false},     {tr("Remark:"), m_remark, false}};
    int row = 0;
    for (const auto &r : rows) {
        auto *caption = new QLabel(r.caption, this);
        caption->setFixedHeight(22);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.edit->setFixedSize(150, 22);
        // This limits characters while the records count bytes, so a text of this length with
        // multi-byte characters can still be refused by readDevice.
        r.edit->setMaxLength(SlaveFieldCheck::TextMax);
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(r.edit, row, 1, Qt::AlignLeft);
        auto *mark = new QLabel(r.marked ? QStringLiteral("*") : QString(), this);
        mark->setFixedWidth(12);
        grid->addWidget(mark, row, 2);
        // textEdited fires for the user's typing but not for setText, so filling the fields below
        // does not count as an edit.
        connect(r.edit, &QLineEdit::textEdited, this, &SlaveInfo::onEdited);
        ++row;
    }
    // Four groups of up to three digits; the address check reads the groups
    // the mask keeps, its blanks left out.
    m_ip->setInputMask(QStringLiteral("000.000.000.000"));
    auto *statusRow = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setMinimumHeight(22);
    WidgetTools::KeepCaptionClear(m_status, kStatusWidth);
    m_status->setStyleSheet(QStringLiteral("color: #FF0000"));
    m_signin = new QPushButton(tr("Signin device"), this);
    WidgetTools::FixSizeAtLeast(m_signin, 72, 24);
    statusRow->addStretch();
    statusRow->addWidget(m_status);
    statusRow->addWidget(m_signin);
    // Under all three columns: a long status ("Wrong password") keeps clear of the button.
    grid->addLayout(statusRow, row, 0, 1, 3, Qt::AlignRight);

    if (m_manager->editMode() == SlaveManage::ModifyMode) {
        SlaveDBInfo s;
        m_manager->getEditSlave(s);
        m_name->setText(Utf8Text::read(s.Name));
        m_ip->setText(Utf8Text::read(s.IP));
        m_port->setText(QString::number(s.Port));
        m_user->setText(Utf8Text::read(s.UserName));
        m_remark->setText(Utf8Text::read(s.Remark));
        // The stored password is never shown; it stays unless another is typed.
        m_password->setPlaceholderText(tr("Unchanged unless typed"));
    }

    // The interval sets how often the wait is looked at, not how long it is: expire compares clock
    // readings against its own limit.
    m_wait = new QTimer(this);
    m_wait->setInterval(1000);
    connect(m_wait, &QTimer::timeout, this, &SlaveInfo::checkWait);
    connect(m_signin, &QPushButton::clicked, this, &SlaveInfo::onSigninClicked);
    connect(m_manager, &SlaveManage::signalEditSlaveNotice, this, &SlaveInfo::onEditSlaveNotice);
}

bool SlaveInfo::readSlaveInfo(SlaveDBInfo &record)
{
    SlaveFieldCheck::Device in{m_name->text(),     m_ip->text(),       m_port->text(),
                               m_user->text(),     m_password->text(), m_remark->text()};
    // Works on a copy, so the caller's record changes only after the checks have passed. Starting
    // from the record also carries over what the form does not show, such as the ID and the stored
    // password.
    SlaveDBInfo copy = record;
    const QString refused = SlaveFieldCheck::readDevice(in, copy);
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(refused, ZMessageBox::Ok);
        return false;
    }
    // A new sub-station needs an ID before it is stored, because the test's answer is matched by
    // it. With 7 as the largest stored ID it gets 8; saveEdit picks another if that one is taken
    // by then.
    if (m_manager->editMode() == SlaveManage::AddMode)
        copy.ID = m_manager->maxSlaveId() + 1;
    record = copy;
    return true;
}

void SlaveInfo::onSigninClicked()
{
    SlaveDBInfo s;
    // In modify mode the record starts from the edited sub-station, so an empty password field
    // tests with the stored password.
    if (m_manager->editMode() == SlaveManage::ModifyMode)
        m_manager->getEditSlave(s);
    if (!readSlaveInfo(s))
        return;
    // The order matters: the manager forwards only notices whose ID matches its edit record, and
    // onEditSlaveNotice ignores them until a test was sent. Both must be set before the login goes
    // out, so that even an immediate answer is taken.
    m_manager->setEditSlave(s);
    m_test.sent(s.ID, m_clock());
    m_wait->start();
    m_manager->testLogin(s);
}

// Does nothing until the limit is reached. An answer that comes earlier stops the timer in
// onEditSlaveNotice.
void SlaveInfo::checkWait()
{
    if (m_test.expire(m_clock())) {
        m_wait->stop();
        showStatus(false, SlaveStateText::failureText(m_test.result()));
    }
}

void SlaveInfo::onEditSlaveNotice(int code, int result)
{
    // No test was sent from this page yet, so the notice belongs to a login made elsewhere, such
    // as the manager's login timer.
    if (m_test.testedId() == 0)
        return;
    m_wait->stop();
    // The manager also forwards offline alarms through this signal. They are not login answers, so
    // they fail the test whatever their result value is.
    const bool login = code == LogicCode::LoginDevice || code == LogicCode::ReloginDevice;
    if (m_test.answer(login, result) == SlaveLoginTest::Passed) {
        showStatus(true, tr("login successful!"));
        emit signalLogin();
    } else {
        showStatus(false, SlaveStateText::failureText(result));
    }
}

void SlaveInfo::onEdited()
{
    if (!m_test.passed())
        return;
    m_test.edited();
    // What is saved must be what passed the test: a change needs a new one.
    showStatus(false, tr("Sign in again"));
    emit signalTestSpoiled();
}

void SlaveInfo::showStatus(bool good, const QString &text)
{
    m_status->setStyleSheet(good ? QStringLiteral("color: #67c028") : QStringLiteral("color: #FF0000"));
    m_status->setText(text);
    // Whatever its length, the text keeps a space clear of the button beside it.
    WidgetTools::KeepCaptionClear(m_status, kStatusWidth);
}
