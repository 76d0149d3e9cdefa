#ifndef SYSTEMSETUPTABWIDGET_H
#define SYSTEMSETUPTABWIDGET_H

#include "DetachableFrame.h"

#include <QStringList>

class BasicDeviceWidget;
class FileConfigWidget;
class TabWidget;

// "System Setup": the "Basic Config" and "File Config" tabs, as a page of
// the main window or a window of its own.
class SystemSetupTabWidget : public DetachableFrame
{
    Q_OBJECT
public:
    // languages: the names of the language list for the basic page.
    explicit SystemSetupTabWidget(const QStringList &languages, QWidget *parent = nullptr);

    // Opening the window starts on its first tab.
    void showBasicConfig();
    void pageShown() override { showBasicConfig(); }
    void detachFromMainWindow() override;

    TabWidget *tabs() const { return m_tabs; }
    BasicDeviceWidget *basicPage() const { return m_basic; }
    FileConfigWidget *filePage() const { return m_files; }

public slots:
    void translateLanguage();
    void changeTitleSlot(int index);

private:
    TabWidget *m_tabs = nullptr;
    BasicDeviceWidget *m_basic = nullptr;
    FileConfigWidget *m_files = nullptr;
};

#endif
