/*
 * Holds the state behind the dialog: two device records, the flow of the running operation and the
 * widgets. The stored record is loaded when a device is opened for editing, the working one is
 * built by each input check, and the flow receives both when an operation starts. Call
 * setDeviceType first and setEditMode after it, since loading a device depends on the type. The
 * accessors hand out the page's own widgets, which the page keeps owning.
 */
#pragma once

#include "DeviceEditFlow.h"
#include "DeviceForm.h"
#include "ShadowPop.h"

class BusyWidget;
class DeviceNoticeView;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Device Edit" dialog: adds a managed device or changes one, with a
// test login under the temporary id before saving.
class AddDevicePage : public ShadowPop
{
    Q_OBJECT
public:
    explicit AddDevicePage(QWidget *parent = nullptr);
    ~AddDevicePage() override;

    void setDeviceType(int type);
    int deviceType() const { return m_type; }
    void setEditMode(int mode, int deviceId);
    int editMode() const { return m_mode; }
    void resetForm();

    DeviceForm form() const;
    // Writes the fields only; the mode and the two records stay as they are.
    void setForm(const DeviceForm &form);
    int pendingOperation() const { return m_flow.pending(); }
    QString messageLineText() const;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *passwordEdit() const { return m_password; }
    QComboBox *loginStyleCombo() const { return m_style; }
    QComboBox *manufacturerCombo() const { return m_maker; }
    BusyWidget *busyWidget() const { return m_busy; }
    QPushButton *saveContinueButton() const { return m_saveContinue; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *getInfoButton() const { return m_getInfo; }

private slots:
    void onDeviceAnswer(const DeviceNoticeView &answer);
    void slotCancel();
    void slotSave();
    void slotSaveAndAddContinue();
    void slotGetDeviceInfo();
    void slotConnectTimeOut();
    void slotAddStyleChanged(int index);
    void slotManufactoryChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startOperation(int op);
    bool checkInput();
    // Single place where the flow's results reach the widgets.
    void apply(const DeviceEditFlow::Outcome &out);
    void setControlsEnabled(bool on);
    void setMessage(const QString &text);
    QLabel *makeLabel(const QString &text);
    QLabel *marker(const QString &text);

    // 0 until setDeviceType is called; 2 is the decoder page.
    int m_type = 0;
    // 2 edits a stored device, another value adds one.
    int m_mode = 1;
    // Empty while adding, and emptied by every resetForm().
    DeviceDBInfo m_stored;
    // Record of the last successful check; a failed check empties it.
    DeviceDBInfo m_working;
    DeviceEditFlow m_flow;

    QLabel *m_nameLabel, *m_styleLabel, *m_addressLabel, *m_portLabel, *m_userLabel, *m_passwordLabel;
    QLabel *m_makerLabel, *m_devStyleLabel, *m_serialLabel, *m_videoLabel, *m_alarmInLabel;
    QLabel *m_alarmOutLabel, *m_codeLabel, *m_makerMarker;
    QLineEdit *m_name, *m_address, *m_port, *m_user, *m_password;
    QComboBox *m_style, *m_maker, *m_devStyle;
    QLineEdit *m_serial, *m_videoIn, *m_alarmIn, *m_alarmOut, *m_code;
    QPushButton *m_getInfo, *m_saveContinue, *m_save, *m_cancel;
    QCheckBox *m_groupByDevice, *m_saveAlarmVideo;
    QLabel *m_message = nullptr;
    BusyWidget *m_busy = nullptr;
    QList<QWidget *> m_markers;

    bool m_dragging = false;
    // Both positions are taken at the press and stay fixed during the drag.
    QPoint m_pressWindowPos;
    QPoint m_pressGlobalPos;
};
