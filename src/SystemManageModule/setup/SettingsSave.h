#ifndef SETTINGSSAVE_H
#define SETTINGSSAVE_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

// The end of a set-up page's save: a refused field is told and gets the
// focus; otherwise the operator confirms the restart, the keys are written
// and the caller asks for the restart. A failed write is told, and nothing
// restarts.
class SettingsSave
{
    Q_DECLARE_TR_FUNCTIONS(SettingsSave)
public:
    // True when the keys were written and the program must start again.
    static bool run(const QString &problem, QWidget *field, const std::function<bool()> &write);
};

#endif
