#include "SettingsSave.h"

#include "CCommon.h"
#include "ZMessageBox.h"

#include <QWidget>

void SettingsSave::run(const QString &problem, QWidget *field, const std::function<bool()> &write)
{
    if (!problem.isEmpty()) {
        ZMessageBox::showMessage(problem, ZMessageBox::Ok);
        if (field)
            field->setFocus();
        return;
    }
    if (ZMessageBox::showMessage(tr("Click \"Yes\" to restart the program and apply the configuration."),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (!write()) {
        ZMessageBox::showMessage(tr("The settings could not be written!"), ZMessageBox::Ok);
        return;
    }
    emit CCommon::instance()->signalAppReboot();
}
