#pragma once

#include <QDialog>

class QLabel;

// Stands in for the device's remote-configuration library: the same call
// (address, port, user, password; shown modal). It shows which device would
// be configured and that its own configuration tool does this; the password
// is taken for the call's sake only and never shown or kept.
class RemoteConfigDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RemoteConfigDialog(QWidget *parent = nullptr);

    // Runs the dialog modally; true when it was shown.
    bool Init(const QString &address, int port, const QString &user, const QString &password,
              QWidget *parent);
    // Fills the texts without showing the dialog.
    void setDevice(const QString &address, int port, const QString &user);
    QString shownText() const;

private:
    QLabel *m_device = nullptr;
    QLabel *m_note = nullptr;
};
