/*
 * Runs the dialog that creates the first administrator account. The constructor builds the form
 * and translateLanguage() fills in its texts. The confirm button leads to saveAdministrator(),
 * which checks the input, has storeAdministrator() write the role and then the user, and remembers
 * the new account for the login. Any failure to check or store leaves the dialog open for another
 * try; only a stored account accepts it.
 */
#include "FirstRun.h"

#include "AccountInput.h"
#include "LoginAuthenticator.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FirstRun::FirstRun(QWidget *parent) : ShadowPop(parent, true)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(25, 50, 25, 25);
    m_notice = new QLabel(this);
    m_notice->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_notice, 0, 0, 1, 2);
    m_nameLabel = new QLabel(this);
    m_passwordLabel = new QLabel(this);
    m_confirmLabel = new QLabel(this);
    m_nameEdit = new QLineEdit(this);
    m_passwordEdit = new QLineEdit(this);
    m_confirmEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_confirmEdit->setEchoMode(QLineEdit::Password);
    // Row 0 holds the notice, so the three fields take rows 1 to 3 and the button row 4.
    int row = 1;
    for (auto pair : {std::make_pair(m_nameLabel, m_nameEdit), std::make_pair(m_passwordLabel, m_passwordEdit),
                      std::make_pair(m_confirmLabel, m_confirmEdit)}) {
        pair.first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1);
        ++row;
    }
    m_confirmButton = new QPushButton(this);
    m_confirmButton->setFixedSize(72, 24);
    m_confirmButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}"));
    grid->addWidget(m_confirmButton, 4, 1);
    // Enter in any field confirms.
    m_confirmButton->setDefault(true);

    connect(m_confirmButton, &QPushButton::clicked, this, &FirstRun::saveAdministrator);
    // Closing without an administrator ends the program: start-up sees the rejection.
    connect(this, &ShadowPop::signalClose, this, &QDialog::reject);
    translateLanguage();
}

// Holds every fixed text of the form, so a call after a language change renews them all without
// touching what was typed.
void FirstRun::translateLanguage()
{
    setTitleText(tr("First Run"));
    m_notice->setText(tr("First run,please set an administrator account"));
    m_nameLabel->setText(tr("Name:"));
    m_passwordLabel->setText(tr("PassWord:"));
    m_confirmLabel->setText(tr("Reenter password:"));
    m_confirmButton->setText(tr("Confirm"));
}

void FirstRun::saveAdministrator()
{
    const QString password = m_passwordEdit->text();
    // Each rejected input puts the focus on the field to correct, shows its message and returns
    // before anything is stored.
    switch (AccountInput::checkNewAccount(m_nameEdit->text(), password, m_confirmEdit->text())) {
    case AccountInput::NameEmpty:
        m_nameEdit->setFocus();
        ZMessageBox::showMessage(tr("Name is empty!"), ZMessageBox::Ok);
        return;
    case AccountInput::PasswordEmpty:
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("Passwords is empty!"), ZMessageBox::Ok);
        return;
    case AccountInput::PasswordMismatch:
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("Passwords don't match!"), ZMessageBox::Ok);
        return;
    case AccountInput::PasswordTooLong:
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("The password is longer than 63 bytes!"), ZMessageBox::Ok);
        return;
    case AccountInput::Ok:
        break;
    }
    // The cut name is used both for storing and for the query below; querying with the uncut text
    // could miss the new user.
    const QByteArray name = AccountInput::cutName(m_nameEdit->text());
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!storeAdministrator(store, name, password)) {
        ZMessageBox::showMessage(tr("The administrator account could not be saved!"), ZMessageBox::Ok);
        return;
    }
    // The login dialog comes up with this account remembered.
    UserDBInfo filter;
    Utf8Text::copy(filter.name, name);
    UserDBInfo *users = nullptr;
    int count = 0;
    store->queryUsers(filter, &users, &count);
    // If the query finds nothing, the account is still accepted, just not remembered.
    if (count >= 1)
        LoginAuthenticator(store).remember(users[0], true, false);
    // The array belongs to the store and goes back through freeUsers(), after the last use of
    // users[0] and even when the count is 0.
    if (users)
        store->freeUsers(users, count);
    // accept() comes first because it sets the result and hides the dialog; QDialog's own close
    // handling rejects a dialog that is still visible.
    accept();
    close();
}

// Writes the role before the user, because the user record needs the role's id. If the role was
// stored but the user was not, a second try finds the role by name and goes on from there.
bool FirstRun::storeAdministrator(SqlLogDatabase *store, const QByteArray &name, const QString &password)
{
    if (!store || !store->isOpen())
        return false;
    RoleDBInfo role;
    Utf8Text::copy(role.name, QStringLiteral("Administrator"));
    role.right = AllMenuRights;
    Utf8Text::copy(role.mark, QStringLiteral("system administrator"));
    if (!store->addRole(&role)) {
        // A role of that name is there already: the user joins it.
        RoleDBInfo filter;
        Utf8Text::copy(filter.name, QStringLiteral("Administrator"));
        RoleDBInfo *roles = nullptr;
        int count = 0;
        store->queryRoles(filter, &roles, &count);
        // An id of 0 stands for "not found" and ends the attempt below, so no user is added
        // without a role.
        role.id = count >= 1 ? roles[0].id : 0;
        if (roles)
            store->freeRoles(roles, count);
        if (role.id <= 0)
            return false;
    }
    UserDBInfo user;
    Utf8Text::copy(user.name, name);
    Utf8Text::copy(user.password, password);
    user.role = role.id;
    user.right = AllMenuRights;
    // Success needs more than addUser(): the name must also be found in the store afterwards.
    return store->addUser(&user) && store->hasUserName(QString::fromUtf8(name));
}

void FirstRun::keyPressEvent(QKeyEvent *event)
{
    // Only the title-bar close ends the program; Escape does not.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would turn Escape into reject(), so the event stops here; other keys go on to
        // the base class, where Enter reaches the default button.
        event->accept();
        return;
    }
    ShadowPop::keyPressEvent(event);
}
