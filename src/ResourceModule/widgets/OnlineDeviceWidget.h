#pragma once

#include <QWidget>

class OnlineDeviceTable;
class QLineEdit;
class QPushButton;

// The discovery pane of a device page: the default account for added
// devices, "Add Selected", "Refresh" and the table of devices found.
class OnlineDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OnlineDeviceWidget(QWidget *parent = nullptr);

    void setDeviceType(int type);
    int deviceType() const { return m_type; }
    OnlineDeviceTable *table() const { return m_table; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *addButton() const { return m_add; }

public slots:
    void slotBnClickedRefresh();
    void refreshSuccessfulSlot();
    void slotBnClickedAddSel();

private:
    int m_type = 0;
    OnlineDeviceTable *m_table = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_refresh = nullptr;
};
