/*
 * Shows a modal note naming the device, and hands control back to the caller of Init() when the
 * operator closes it. setDevice() fills the upper label, the lower one keeps its fixed note, and
 * shownText() joins the two as they stand.
 */
#include "RemoteConfigDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

RemoteConfigDialog::RemoteConfigDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Remote Configuration"));
    setModal(true);
    m_device = new QLabel(this);
    m_device->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note = new QLabel(tr("Remote configuration of this device is done with the device's own "
                           "configuration tool."), this);
    m_note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_device);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void RemoteConfigDialog::setDevice(const QString &address, int port, const QString &user)
{
    m_device->setText(tr("Address: %1\nPort: %2\nUser: %3").arg(address).arg(port).arg(user));
}

QString RemoteConfigDialog::shownText() const
{
    return m_device->text() + QLatin1Char('\n') + m_note->text();
}

bool RemoteConfigDialog::Init(const QString &address, int port, const QString &user,
                              const QString &password, QWidget *parent)
{
    Q_UNUSED(password)
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    setDevice(address, port, user);
    // Blocks in its own event loop until the dialog closes; OK and closing the window give the
    // same result.
    exec();
    return true;
}
