#ifndef USERADDWIDGET_H
#define USERADDWIDGET_H

#include "AccountEditor.h"
#include "UserDBInfo.h"
#include "UserEditFlow.h"

class AccountSession;
class AccountStore;
class QCheckBox;
class QComboBox;

// "User Edit": adds a user (record id 0) or modifies one. The password is
// never shown; a new user needs one, typed twice, and a modified user keeps
// the stored one while the field stays empty. Accepted after a save, open
// after a refusal or a failed save.
class UserAddWidget : public AccountEditor
{
    Q_OBJECT
public:
    UserAddWidget(QWidget *parent, AccountStore &store, AccountSession &session);

    void setUser(const UserDBInfo &user);
    const UserDBInfo &user() const { return m_user; }

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QLineEdit *confirmEdit() const { return m_confirmEdit; }
    QComboBox *roleCombo() const { return m_roleCombo; }
    // The entry of a role id, -1 when the combo has none.
    int roleIndex(int roleId) const;

public slots:
    void translateLanguage();
    void onClickedSaveUser();
    void onClickedCancel();
    void onIndexChanged(int index);
    void onClickedShowChanTree(int type);

private slots:
    void onSlotCheckText(const QString &text);

private:
    void loadRoles();
    QString outcomeText(UserEditFlow::Outcome outcome) const;

    AccountStore &m_store;
    UserEditFlow m_flow;
    UserDBInfo m_user;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_confirmLabel = nullptr;
    QLabel *m_roleLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QComboBox *m_roleCombo = nullptr;
    QCheckBox *m_remix = nullptr;
};

#endif
