// What the playback page needs of its "Device record" search tab.
#pragma once

#include "RecordSearchCond.h"
#include "TaskDownInfo.h"

class PlaybackWidget;
class QWidget;

class IDeviceRecordTab
{
public:
    virtual ~IDeviceRecordTab() = default;

    virtual QWidget *widget() = 0;
    // The condition its search button would send; false when it refuses.
    virtual bool currentCondition(RecordSearchCond *out) = 0;
    virtual void resetCutButton() = 0;
    virtual void hidePopup() = 0;
    virtual void resetSearchFields() = 0;
    virtual void queueDownload(const TaskDownInfo &task) = 0;
    // Connects the tab's requests to the page that shows it.
    virtual void attachTo(PlaybackWidget *) {}
    // Its texts (and its download window's) in the current language.
    virtual void translateLanguage() {}
};
