#pragma once

#include <QWidget>

class AddDevicePage;
class ManageDeviceTable;
class QLineEdit;
class QPushButton;
class SearchButton;

// The managed device pane of a device page: title, add and delete buttons,
// search field and the device table, with the add and modify dialog.
class HasManageDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HasManageDeviceWidget(QWidget *parent = nullptr);
    ~HasManageDeviceWidget() override;

    void setDeviceType(int type);
    int deviceType() const { return m_type; }
    ManageDeviceTable *table() const { return m_table; }
    AddDevicePage *addPage() const { return m_addPage; }
    QLineEdit *searchEdit() const { return m_search; }

public slots:
    void addDeviceSlot();
    void modifyTableSlot(int deviceId);
    void deleteSelectDeviceSlot();
    void search(bool);

private:
    int m_type = 0;
    ManageDeviceTable *m_table = nullptr;
    AddDevicePage *m_addPage = nullptr;
    QLineEdit *m_search = nullptr;
    SearchButton *m_searchButton = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_del = nullptr;
};
