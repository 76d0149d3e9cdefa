#include "SystemSetupTabWidget.h"

#include "BasicDeviceWidget.h"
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
    column->setContentsMargins(5, 5, 5, 5);
    m_tabs = new TabWidget(content);
    m_basic = new BasicDeviceWidget(languages, m_tabs);
    m_files = new FileConfigWidget(m_tabs);
    m_tabs->addTab(m_basic, tr("Basic Config"), QSize(120, 30));
    m_tabs->addTab(m_files, tr("File Config"), QSize(120, 30));
    // The configuration archive is not offered yet.
    m_tabs->showImportExportButtons(false);
    column->addWidget(m_tabs);
    setContent(content);
    connect(m_tabs, &TabWidget::currentChanged, this, &SystemSetupTabWidget::changeTitleSlot);
    translateLanguage();
}

void SystemSetupTabWidget::translateLanguage()
{
    changeTitleSlot(m_tabs->currentIndex());
    m_basic->translateLanguage();
}

void SystemSetupTabWidget::changeTitleSlot(int index)
{
    if (index == 0)
        setTitleText(tr("Basic Config"));
    else if (index == 1)
        setTitleText(tr("File Config"));
}

void SystemSetupTabWidget::showBasicConfig()
{
    m_tabs->setCurrentIndex(0);
    changeTitleSlot(0);
}

void SystemSetupTabWidget::detachFromMainWindow()
{
    DetachableFrame::detachFromMainWindow();
    showBasicConfig();
}
