/*
 * Passes a save through three exits that return false (a problem text, a declined confirmation, a
 * failed write), so true means that write() ran and succeeded.
 */
#include "SettingsSave.h"

#include "ZMessageBox.h"

#include <QWidget>

bool SettingsSave::run(const QString &problem, QWidget *field, const std::function<bool()> &write)
{
    if (!problem.isEmpty()) {
        ZMessageBox::showMessage(problem, ZMessageBox::Ok);
        // The field may be null when no widget fits the problem.
        if (field)
            field->setFocus();
        return false;
    }
    if (ZMessageBox::showMessage(tr("Click \"Yes\" to restart the program and apply the configuration."),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return false;
    if (!write()) {
        ZMessageBox::showMessage(tr("The settings could not be written!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}
