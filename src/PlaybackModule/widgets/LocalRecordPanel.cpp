/*
 * Creates the tab and the list under one parent and passes the page's calls on to whichever of
 * them holds the answer. Save and refresh signals run directly between the two, while a search
 * takes the way round: the tab's condition goes to the page, and the list starts only when
 * search() is called.
 */
#include "LocalRecordPanel.h"

#include "LocalInfoWidget.h"
#include "LocalVideoWidget.h"
#include "PlaybackWidget.h"

LocalRecordPanel::LocalRecordPanel(QWidget *parent)
    : QObject(parent), m_tab(new LocalVideoWidget(parent)), m_list(new LocalInfoWidget(parent))
{
    connect(m_tab, &LocalVideoWidget::onSignalSaveRecord, m_list, &LocalInfoWidget::onSlotSaveRecord);
    connect(m_tab, &LocalVideoWidget::onSignalDownRecord, m_list, &LocalInfoWidget::onSlotDownloadRecord);
    connect(m_list, &LocalInfoWidget::signalRefreshKeepFileList, m_tab, &LocalVideoWidget::onSlotRefreshKeepList);
}

QWidget *LocalRecordPanel::tabWidget()
{
    return m_tab;
}

QWidget *LocalRecordPanel::listWidget()
{
    return m_list;
}

int LocalRecordPanel::mode() const
{
    return m_tab->pictureModeValue();
}

void LocalRecordPanel::search(const QVariant &cond)
{
    m_list->searchLocalFiles(cond);
}

QString LocalRecordPanel::selectedFile() const
{
    return m_list->selectedFilePath();
}

void LocalRecordPanel::clearList()
{
    m_list->clearList();
}

// Empties the list just as clearList() does; the tab's fields stay as they are until
// resetSearchFields().
void LocalRecordPanel::clearSearch()
{
    m_list->clearList();
}

void LocalRecordPanel::hidePopup()
{
    m_tab->hideCalendar();
}

void LocalRecordPanel::resetSearchFields()
{
    m_tab->resetPanel();
}

// Meant to be called once for a page: a second call with the same page would connect again and
// deliver each signal twice.
void LocalRecordPanel::attachTo(PlaybackWidget *page)
{
    connect(m_tab, &LocalVideoWidget::onSignalSearchRecord, page, &PlaybackWidget::onSlotSearchRecord);
    connect(m_tab, &LocalVideoWidget::signalShowVideoModel, page, &PlaybackWidget::onSlotShowPlayWidgetControlBar);
    connect(m_tab, &LocalVideoWidget::signalShowPhotoModel, page, &PlaybackWidget::onSlotHidePlayWidgetControlBar);
    connect(m_list, &LocalInfoWidget::signalShowSelectFileInfo, page, &PlaybackWidget::onSlotShowSelectedFileInfo);
}

void LocalRecordPanel::translateLanguage()
{
    m_tab->translateLanguage();
    m_list->translateLanguage();
}
