#ifndef FILECONFIGWIDGET_H
#define FILECONFIGWIDGET_H

#include "FileSettings.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// "File Config": the alarm sound of each alarm type, which can be
// auditioned at once, and the folders for snapshots, recordings, downloads
// and configuration. Saving writes config.ini and restarts the program.
class FileConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FileConfigWidget(QWidget *parent = nullptr);

    // Fills the fields from config.ini.
    void readConfig();
    QLineEdit *field(int index) const { return m_fields[index]; }
    QPushButton *browseButton(int index) const { return m_browse[index]; }
    QPushButton *auditionButton(int sound) const { return m_play[sound]; }

public slots:
    void onClickedReback();
    void onClickedSave(bool reboot = true);

signals:
    // The settings were written; the program must start again.
    void restartRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void browse(int index);
    QString choosePath(bool wavFile);
    FileSettings formValues() const;

    QLineEdit *m_fields[FileSettings::FieldCount] = {};
    QPushButton *m_browse[FileSettings::FieldCount] = {};
    QPushButton *m_play[FileSettings::SoundCount] = {};
};

#endif
