#ifndef BASICDEVICEWIDGET_H
#define BASICDEVICEWIDGET_H

#include <QStringList>
#include <QWidget>

class BasicSettings;
class FolderComboBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// "Basic Config": log keep time, display aspect, play profile, time format,
// language, the event-store folder with its space limit and the days alarm
// pictures stay. Saving writes config.ini and restarts the program; showing
// the page only reads it.
class BasicDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    // languages: the names of the language list, in its order.
    explicit BasicDeviceWidget(const QStringList &languages, QWidget *parent = nullptr);
    ~BasicDeviceWidget() override;

    // Fills the page from config.ini; writes and creates nothing.
    void readConfig();
    // The event-store choices: the stored folder, then every mounted
    // writable volume.
    static QStringList storeDiskChoices(const QString &stored);

    QComboBox *logKeepCombo() const { return m_logKeep; }
    QComboBox *aspectCombo() const { return m_aspect; }
    QComboBox *timeFormatCombo() const { return m_timeFormat; }
    QComboBox *languageCombo() const { return m_language; }
    FolderComboBox *diskCombo() const { return m_disk; }
    QRadioButton *qualityButton() const { return m_quality; }
    QRadioButton *fluentButton() const { return m_fluent; }
    QLineEdit *keepSizeEdit() const { return m_keepSize; }
    QLineEdit *alarmPicDaysEdit() const { return m_days; }
    QLineEdit *timeEdit() const { return m_time; }
    QPushButton *synchroButton() const { return m_synchro; }
    bool clockRunning() const;

public slots:
    void translateLanguage();
    void onClickedReback();
    void onClickedSave(bool reboot = true);
    void onClickedChooseDisk();

signals:
    // The settings were written; the program must start again.
    void restartRequested();
    // "Synchro Time" was clicked.
    void timeSyncRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateTimeNow();
    BasicSettings formValues() const;
    void addDiskChoice(const QString &path);

    QLabel *m_rowLabels[8] = {};
    QLabel *m_diskLabel = nullptr;
    QLabel *m_daysLabel = nullptr;
    QLabel *m_spaceLabel = nullptr;
    QComboBox *m_logKeep = nullptr;
    QComboBox *m_aspect = nullptr;
    QComboBox *m_netProfile = nullptr;
    QRadioButton *m_fluent = nullptr;
    QRadioButton *m_quality = nullptr;
    QComboBox *m_captureFormat = nullptr;
    QComboBox *m_timeFormat = nullptr;
    QLineEdit *m_time = nullptr;
    QPushButton *m_synchro = nullptr;
    QComboBox *m_language = nullptr;
    FolderComboBox *m_disk = nullptr;
    QPushButton *m_chooseDisk = nullptr;
    QLineEdit *m_keepSize = nullptr;
    QString m_storedKeepSize;  // as last read from the file
    QLineEdit *m_days = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_save = nullptr;
    QTimer *m_timer = nullptr;
};

#endif
