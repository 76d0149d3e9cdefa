/*
 * Builds the two set-up tabs and the archive dialog, and gathers what they ask for into signals of
 * this widget. A restart wanted by either tab or by the dialog leaves through the same
 * restartRequested(), which connectRequests() ties to the function its caller supplies. The title
 * and the import and export buttons follow the current tab through changeTitleSlot().
 */
#include "SystemSetupTabWidget.h"

#include "BasicDeviceWidget.h"
#include "ExportConfigWidget.h"
#include "FileConfigWidget.h"
#include "TabWidget.h"

#include <QVBoxLayout>

SystemSetupTabWidget::SystemSetupTabWidget(const QStringList &languages, QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-setup"), 110)
{
    auto *content = new QWidget(this);
    // The frame's colour only: the pages keep their white.
    content->setObjectName(QStringLiteral("setupContent"));
    content->setStyleSheet(QStringLiteral("QWidget#setupContent{ background-color:#f2f6fc; }"));
    auto *column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabWidget(content);
    m_basic = new BasicDeviceWidget(languages, m_tabs);
    m_files = new FileConfigWidget(m_tabs);
    m_tabs->addTab(m_basic, tr("Basic Config"), QSize(120, 30));
    m_tabs->addTab(m_files, tr("File Config"), QSize(120, 30));
    // A child of this widget but not a tab; it is hidden so that it does not appear along with its
    // parent before openArchiveDialog() turns it into a window.
    m_archive = new ExportConfigWidget(this);
    m_archive->hide();
    m_tabs->showImportExportButtons(true);
    column->addWidget(m_tabs);
    setContent(content);
    // The content's own colour stops at the frame 5 pixels in.
    setContentMargin(5);
    setPainting(Painting::framed());
    connect(m_tabs, &TabWidget::currentChanged, this, &SystemSetupTabWidget::changeTitleSlot);
    connect(m_tabs, &TabWidget::signalImportConfig, this, &SystemSetupTabWidget::onSlotOpenImportDialog);
    connect(m_tabs, &TabWidget::signalExportConfig, this, &SystemSetupTabWidget::onSlotOpenExportDialog);
    connect(m_basic, &BasicDeviceWidget::restartRequested, this, &SystemSetupTabWidget::restartRequested);
    connect(m_basic, &BasicDeviceWidget::timeSyncRequested, this, &SystemSetupTabWidget::timeSyncRequested);
    connect(m_files, &FileConfigWidget::restartRequested, this, &SystemSetupTabWidget::restartRequested);
    connect(m_archive, &ExportConfigWidget::importStarting, this, &SystemSetupTabWidget::importStarting);
    connect(m_archive, &ExportConfigWidget::restartRequested, this, &SystemSetupTabWidget::restartRequested);
    // Gives the first title, because the tabs were added before their change signal was connected.
    translateLanguage();
}

void SystemSetupTabWidget::translateLanguage()
{
    changeTitleSlot(m_tabs->currentIndex());
    m_basic->translateLanguage();
}

void SystemSetupTabWidget::changeTitleSlot(int index)
{
    // The numbers follow the order of the addTab() calls, so a reordered tab needs a change here
    // as well. Any other index, such as -1 for no tab, leaves title and buttons as they are.
    if (index == 0) {
        setTitleText(tr("Basic Config"));
        m_tabs->showImportExportButtons(true);
    } else if (index == 1) {
        setTitleText(tr("File Config"));
        m_tabs->showImportExportButtons(false);
    }
}

void SystemSetupTabWidget::onSlotOpenImportDialog()
{
    openArchiveDialog(ExportConfigWidget::ImportMode);
}

void SystemSetupTabWidget::onSlotOpenExportDialog()
{
    openArchiveDialog(ExportConfigWidget::ExportMode);
}

void SystemSetupTabWidget::openArchiveDialog(int mode)
{
    // Turns the child into a window while keeping its parent. Changing the flags hides a widget,
    // so show() has to come after this, on each opening.
    m_archive->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_archive->setAttribute(Qt::WA_NativeWindow);
    m_archive->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_archive->setWindowModality(Qt::ApplicationModal);
    // The one dialog serves both directions, so its mode is set anew before it is shown.
    m_archive->setMode(mode);
    m_archive->resize(500, 400);
    m_archive->show();
}

void SystemSetupTabWidget::connectRequests(Requests requests)
{
    // Direct connections: an import's alarm stop must hold before its
    // stores go.
    const auto link = [this](void (SystemSetupTabWidget::*signal)(), std::function<void()> run) {
        // An empty function gets no connection, as calling it would throw. Functor connections are
        // not merged, so a second connectRequests() would make each request run twice.
        if (run)
            connect(this, signal, this, std::move(run), Qt::DirectConnection);
    };
    link(&SystemSetupTabWidget::restartRequested, std::move(requests.restart));
    link(&SystemSetupTabWidget::timeSyncRequested, std::move(requests.synchroniseTime));
    link(&SystemSetupTabWidget::importStarting, std::move(requests.importStarting));
    link(&SystemSetupTabWidget::basicSettingsCancelled, std::move(requests.basicCancelled));
    link(&SystemSetupTabWidget::fileSettingsCancelled, std::move(requests.fileCancelled));
}

void SystemSetupTabWidget::showBasicConfig()
{
    // The title is set explicitly as well, so it is right even if tab 0 was already current and no
    // change is signalled.
    m_tabs->setCurrentIndex(0);
    changeTitleSlot(0);
}

void SystemSetupTabWidget::detachFromMainWindow()
{
    DetachableFrame::detachFromMainWindow();
    showBasicConfig();
}
