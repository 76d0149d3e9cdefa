#ifndef VISITORSYSTEMWIDGET_H
#define VISITORSYSTEMWIDGET_H

#include "DetachableFrame.h"

#include <functional>

class QStackedWidget;
class VisitorCtrlBar;
class VisitorLogingQueryWidget;
class VisitorRegisterWidget;

// The visitor desk: a page of the main window or a window of its own, with
// the registration page and the visit log under its tab bar and the
// program's alarm bar at the bottom.
class VisitorSystemWidget : public DetachableFrame
{
    Q_OBJECT
public:
    using AlarmBarFactory = std::function<QWidget *(QWidget *parent)>;

    VisitorSystemWidget(QWidget *parent = nullptr, const AlarmBarFactory &alarmBar = AlarmBarFactory());

    void translateLanguage();
    VisitorCtrlBar *tabBar() const { return m_tabs; }
    VisitorRegisterWidget *registerPage() const { return m_register; }
    VisitorLogingQueryWidget *logPage() const { return m_log; }
    QStackedWidget *stack() const { return m_stack; }
    QWidget *alarmBar() const { return m_bar; }

public slots:
    void showRegisterInOutPageSlot();
    void showRecordInOutPageSlot();
    void changeCurrentTimeSlot(int index);

private:
    VisitorCtrlBar *m_tabs = nullptr;
    VisitorLogingQueryWidget *m_log = nullptr;
    VisitorRegisterWidget *m_register = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_bar = nullptr;
};

#endif
