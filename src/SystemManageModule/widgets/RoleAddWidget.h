#ifndef ROLEADDWIDGET_H
#define ROLEADDWIDGET_H

#include "AccountEditor.h"
#include "RoleEditFlow.h"
#include "UserDBInfo.h"

class AccountSession;
class AccountStore;

// "Role Edit": adds a role (record id 0) or modifies one; a modified role's
// users take its new rights. Accepted after a save, open after a refusal or
// a failed save.
class RoleAddWidget : public AccountEditor
{
    Q_OBJECT
public:
    RoleAddWidget(QWidget *parent, AccountStore &store, AccountSession &session);

    void setRole(const RoleDBInfo &role);
    const RoleDBInfo &role() const { return m_role; }
    QLineEdit *nameEdit() const { return m_nameEdit; }

public slots:
    void translateLanguage();
    void onClickedSaveUser();
    void onClickedCancel();
    void onClickedShowChanTree(int type);
    void onSlotCheckText(const QString &text);

private:
    QString outcomeText(RoleEditFlow::Outcome outcome) const;

    RoleEditFlow m_flow;
    RoleDBInfo m_role;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
};

#endif
