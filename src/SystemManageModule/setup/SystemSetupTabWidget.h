#ifndef SYSTEMSETUPTABWIDGET_H
#define SYSTEMSETUPTABWIDGET_H

#include "DetachableFrame.h"
#include "ISetupPage.h"

#include <QStringList>

class BasicDeviceWidget;
class ExportConfigWidget;
class FileConfigWidget;
class TabWidget;

// "System Setup": the "Basic Config" and "File Config" tabs, as a page of
// the main window or a window of its own; the tab bar's "import" and
// "export" open the configuration archive dialog. What the pages ask of the
// program leaves through the page's own signals.
class SystemSetupTabWidget : public DetachableFrame, public ISetupPage
{
    Q_OBJECT
public:
    // languages: the names of the language list for the basic page.
    explicit SystemSetupTabWidget(const QStringList &languages, QWidget *parent = nullptr);

    // Opening the window starts on its first tab.
    void showBasicConfig();
    void pageShown() override { showBasicConfig(); }
    void detachFromMainWindow() override;
    void connectRequests(Requests requests) override;

    TabWidget *tabs() const { return m_tabs; }
    BasicDeviceWidget *basicPage() const { return m_basic; }
    FileConfigWidget *filePage() const { return m_files; }
    ExportConfigWidget *archiveDialog() const { return m_archive; }

public slots:
    void translateLanguage();
    void changeTitleSlot(int index);
    void onSlotOpenImportDialog();
    void onSlotOpenExportDialog();

signals:
    void restartRequested();
    void timeSyncRequested();
    void importStarting();
    // No page of the window offers a cancel of its own yet.
    void basicSettingsCancelled();
    void fileSettingsCancelled();

private:
    void openArchiveDialog(int mode);

    TabWidget *m_tabs = nullptr;
    BasicDeviceWidget *m_basic = nullptr;
    FileConfigWidget *m_files = nullptr;
    ExportConfigWidget *m_archive = nullptr;
};

#endif
