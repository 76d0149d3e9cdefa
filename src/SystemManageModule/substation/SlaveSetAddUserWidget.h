#pragma once

#include "SlaveUserDBInfo.h"

#include <QPixmap>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class SlaveManage;

// The small window that edits one user of the wizard's user step. The
// password starts empty; a user that has one keeps it unless another is
// typed. The rights are shown read-only and kept as they are.
class SlaveSetAddUserWidget : public QWidget
{
    Q_OBJECT
public:
    SlaveSetAddUserWidget(SlaveManage *manager, const SlaveUserDBInfo &user, QWidget *parent = nullptr);

    const SlaveUserDBInfo &user() const { return m_user; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *remarkEdit() const { return m_remark; }
    QTreeWidget *rightTree() const { return m_rights; }

signals:
    // The checked entry; the window closes after it.
    void signalSave(const SlaveUserDBInfo &user);

public slots:
    void onSaveClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildRights();

    SlaveManage *m_manager;
    SlaveUserDBInfo m_user;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_remark = nullptr;
    QTreeWidget *m_rights = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPixmap m_border;
};
