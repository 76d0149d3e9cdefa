#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTableWidget;
class SlaveManage;
struct SlaveUserDBInfo;

// The wizard's user step: the accounts the client creates on the
// sub-station. Every add, change and removal reaches the edit state at once.
class SlaveSetUser : public QWidget
{
    Q_OBJECT
public:
    SlaveSetUser(SlaveManage *manager, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    // The editor last opened (for tests and the screenshots), or null.
    QWidget *openEditor() const { return m_editor; }

public slots:
    void onAddUserClicked();
    void onModifyUser(int id);
    void onDeleteUser(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addUserRow(const QString &name, const QString &remark, int id);
    void fitColumns();
    int rowOf(int id) const;
    void openEditor(const SlaveUserDBInfo &user);
    void onUserSaved(const SlaveUserDBInfo &user);

    SlaveManage *m_manager;
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPointer<QWidget> m_editor;
};
