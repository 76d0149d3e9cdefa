/*
 * Lets the operator fill in a server record, test it with a login and store it. The edits are only
 * a view: checkInput carries them into m_server, and both login and save work from that record. A
 * login starts the wait box and hands the request to the manager; the outcome returns through
 * signalServerStatus, or the box expires, and either way showResult writes the label.
 * setServerInfo should come before setMode, because the password hint depends on the record
 * already held. Saving needs no login first.
 */
#include "NewVerifyServerWidget.h"

#include "FaceCompareDataManager.h"
#include "LogicMdlCodes.h"
#include "LoginResultText.h"
#include "SearchWaitBox.h"
#include "ServerFormCheck.h"
#include "SqlVerifyServDatabase.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kButtonStyle[] = "QPushButton{ outline:none;border:1px solid #dce4eb;color:#434343;"
                            "font-family:\"微软雅黑\";font-size:12px; }"
                            "QPushButton:hover{ border:1px solid #33b332; }"
                            "QPushButton:pressed{ border:1px solid #226622; }";
// Put into the port field on cancel; the constructor leaves that field empty.
const char kDefaultPort[] = "8091";

} // namespace

// Without a manager given, the shared instance is used; the dialog does not own either.
NewVerifyServerWidget::NewVerifyServerWidget(QWidget *parent, FaceCompareDataManager *manager)
    : QWidget(parent), m_manager(manager ? manager : FaceCompareDataManager::instance())
{
    resize(500, 460);
    // Without a window frame the dialog has to provide its own title bar, border and dragging,
    // hence the paint and mouse handlers below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_title = new QLabel(tr("add server"), this);
    m_title->setFixedHeight(33);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{ border:none;border-bottom:1px solid #dce4eb;"
                                          "background-color:#ecf5fb; }"));
    // The button lives in a layout on the title label itself, and the stretch before it pushes it
    // to the right end.
    m_close = new QPushButton(m_title);
    m_close->setFixedSize(11, 11);
    m_close->setStyleSheet(QStringLiteral("QPushButton{ border-image:url(:/sysButton/exit); }"
                                          "QPushButton:hover{ border-image:url(:/sysButton/exit-hover); }"
                                          "QPushButton:pressed{ border-image:url(:/sysButton/exit-pressed); }"));
    auto *titleRow = new QHBoxLayout(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    titleRow->addSpacing(10);

    const QStringList labels{tr("Device:"), tr("Ip:"), tr("Port:"), tr("Username:"), tr("Password:"), tr("Mark:")};
    m_name = new QLineEdit(this);
    m_ip = new QLineEdit(this);
    m_port = new QLineEdit(this);
    // The validator only restrains typing: an empty field is still possible and setText goes past
    // it, so checkInput has to look at the port again.
    m_port->setValidator(new QIntValidator(ServerFormCheck::PortMin, ServerFormCheck::PortMax, m_port));
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_mark = new QLineEdit(this);
    // Must keep the order of the labels above, as the loop pairs the two lists by index.
    const QList<QLineEdit *> edits{m_name, m_ip, m_port, m_user, m_password, m_mark};
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < edits.size(); ++r) {
        grid->addWidget(new QLabel(labels[r], this), r, 0);
        grid->addWidget(edits[r], r, 1, 1, 2);
        // The first five rows get the red star; the mark, at r = 5, does not.
        if (r < 5) {
            auto *star = new QLabel(QStringLiteral("*"), this);
            star->setStyleSheet(QStringLiteral("color:#ff0000;"));
            grid->addWidget(star, r, 3);
        }
    }

    m_login = new QPushButton(tr("Login"), this);
    m_result = new QLabel(this);
    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *b : {m_login, m_save, m_cancel}) {
        b->setFixedSize(72, 24);
        b->setStyleSheet(QLatin1String(kButtonStyle));
    }
    auto *loginRow = new QHBoxLayout;
    loginRow->addStretch();
    loginRow->addWidget(m_login);
    loginRow->addSpacing(10);
    loginRow->addWidget(m_result);
    loginRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancel);
    buttonRow->addWidget(m_save);
    buttonRow->addSpacing(20);
    auto *gridRow = new QHBoxLayout;
    gridRow->addStretch();
    gridRow->addLayout(grid);
    gridRow->addStretch();

    auto *main = new QVBoxLayout(this);
    // One pixel on each side keeps the child widgets off the border drawn in paintEvent.
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(m_title);
    main->addSpacing(30);
    main->addLayout(gridRow);
    main->addStretch();
    main->addLayout(loginRow);
    main->addStretch();
    main->addLayout(buttonRow);
    main->addSpacing(20);

    // The ring square, so it stays round, and in the login row it waits
    // for, left of the button: the form, the button's text and the result
    // stay in sight.
    m_wait = new SearchWaitBox(this, QSizePolicy::Expanding, QSize(WaitSide, WaitSide),
                               tr("The face server did not answer in time."));
    m_wait->placeLeftOf(m_login);

    // Closing by this button skips onSlotCancelFunc, so the fields keep what was typed.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_login, &QPushButton::clicked, this, &NewVerifyServerWidget::onSlotLoginFunc);
    connect(m_save, &QPushButton::clicked, this, &NewVerifyServerWidget::onSlotSaveFunc);
    connect(m_cancel, &QPushButton::clicked, this, &NewVerifyServerWidget::onSlotCancelFunc);
    connect(m_wait, &SearchWaitBox::expired, this, &NewVerifyServerWidget::onSlotWaitTimedOut);
    // Queued, so the answer is handled from the event loop after loginServer has returned, even if
    // the manager emits during that call, and in this dialog's thread.
    connect(m_manager, &FaceCompareDataManager::signalServerStatus, this,
            &NewVerifyServerWidget::onSlotServerOnlineStatus, Qt::QueuedConnection);
}

// Copies the whole record, including the parts the form does not show, such as the id and the
// stored password. These stay in m_server while the operator edits, which is what lets a
// modification find its row and keep an untouched password.
void NewVerifyServerWidget::setServerInfo(const VerifyServerInfo &server)
{
    m_server = server;
    m_name->setText(server.name);
    m_ip->setText(server.ip);
    m_port->setText(QString::number(server.port));
    m_user->setText(server.user);
    // A stored password is never shown; the field stays empty.
    m_password->clear();
    m_mark->setText(server.mark);
    m_result->setText(tr("check online?"));
    m_result->setStyleSheet(QStringLiteral("color:#333333;"));
}

// The hint appears only when modifying a record that has a password. It is computed once, here, so
// a record set later does not update it.
void NewVerifyServerWidget::setMode(int mode)
{
    m_mode = mode;
    m_password->setPlaceholderText(mode == ModifyMode && !m_server.password.isEmpty()
                                       ? tr("unchanged when empty")
                                       : QString());
}

bool NewVerifyServerWidget::checkInput()
{
    const ServerFormInput input{m_name->text(), m_ip->text(), m_port->text(),
                                m_user->text(), m_password->text(), m_mark->text()};
    return ServerFormCheck::apply(input, m_mode == ModifyMode, m_server);
}

// A second click during a wait is ignored, so one wait covers one request. checkInput must run
// first: it fills m_server, which supplies the login data here and the address that
// onSlotServerOnlineStatus compares the answer with.
void NewVerifyServerWidget::onSlotLoginFunc()
{
    if (m_wait->isWaiting())
        return;
    if (!checkInput()) {
        ZMessageBox::showMessage(tr("invalid field,please check!"), ZMessageBox::Ok);
        return;
    }
    // The wait begins before the request goes out, so that an answer finds it running.
    m_wait->begin();
    m_manager->loginServer(m_server.ip, m_server.port, m_server.user, m_server.password);
}

// Runs on every status signal of the manager, not just after a login from here, so news of the
// same address and port also refreshes the result. The online argument is ignored; the state is
// read from the manager now, because the queued signal may be older than it.
void NewVerifyServerWidget::onSlotServerOnlineStatus(const QString &ip, int port, bool)
{
    // Other servers' news is not this dialog's.
    if (ip != m_server.ip || port != m_server.port)
        return;
    m_wait->end();
    showResult(m_manager->getServerStaus(ip, port), m_manager->lastLoginFailure(ip, port));
}

// The request itself is not withdrawn: a matching answer that arrives later still replaces this
// result.
void NewVerifyServerWidget::onSlotWaitTimedOut()
{
    showResult(false, LoginResult::Timeout);
}

bool NewVerifyServerWidget::isWaiting() const
{
    return m_wait->isWaiting();
}

void NewVerifyServerWidget::setClock(SearchWait::Clock nowMs)
{
    m_wait->setClock(std::move(nowMs));
}

// The failure code counts only when offline. For a code 7 without a known reason the text is
// "Failed! (error 7)"; code 0 without a reason gives plain "Failed!".
void NewVerifyServerWidget::showResult(bool online, int failure)
{
    QString text = tr("Ok!");
    if (!online) {
        QString reason = LoginResultText::reason(failure);
        if (reason.isEmpty() && failure != 0)
            reason = tr("error %1").arg(failure);
        text = reason.isEmpty() ? tr("Failed!") : tr("Failed! (%1)").arg(reason);
    }
    m_result->setText(text);
    // A darker green than the pure #00ff00, which reads 1.37:1 on the white
    // form; #00d400 reads 2.02:1 with the same hue.
    m_result->setStyleSheet(online ? QStringLiteral("color:#00d400;") : QStringLiteral("color:#ff0000;"));
}

// Checks the fields again, as they may have changed since a login. When the check or the store
// fails, the dialog stays open with its input so the operator can correct it and retry.
void NewVerifyServerWidget::onSlotSaveFunc()
{
    if (!checkInput()) {
        ZMessageBox::showMessage(tr("invalid field,please check!"), ZMessageBox::Ok);
        return;
    }
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    bool saved = false;
    if (m_mode == AddMode) {
        // A new server carries id 0, whatever id the record held before.
        m_server.id = 0;
        saved = store->addVerifyServer(m_server);
    } else if (m_mode == ModifyMode) {
        saved = store->modifyVerifyServer(m_server);
    }
    if (!saved) {
        ZMessageBox::showMessage(m_mode == AddMode ? tr("failed to add server!") : tr("failed to modify server!"),
                                 ZMessageBox::Ok);
        return;
    }
    // Sent only after the store has accepted the record, so a listener that reloads the list finds
    // it there.
    emit signalSavedVerifyServer();
    hide();
}

// Resets the form for its next use, with the port going back to the default instead of empty. Only
// the fields are reset; m_server keeps its values.
void NewVerifyServerWidget::onSlotCancelFunc()
{
    for (QLineEdit *e : {m_name, m_ip, m_user, m_password, m_mark})
        e->clear();
    m_port->setText(QLatin1String(kDefaultPort));
    m_result->clear();
    hide();
}

// Remembers where inside the dialog the button went down; mouseMoveEvent keeps that point under
// the pointer.
void NewVerifyServerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void NewVerifyServerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void NewVerifyServerWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The held button is checked as well as the flag, so a release that never reached the dialog
    // does not leave it stuck to the pointer. Pressed at (40, 10) with the pointer now at (500,
    // 300) on the screen, the dialog moves to (460, 290).
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void NewVerifyServerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(QStringLiteral("#dddddd")));
    // drawRect outlines one pixel beyond the given width and height, so both are reduced by one:
    // at 500 x 460 the right edge falls on x = 499 and the bottom on y = 459, still inside the
    // dialog.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
