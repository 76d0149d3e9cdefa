// What the playback page needs of its "Local record" tab and the list of
// local pictures and recordings under the video.
#pragma once

#include <QString>
#include <QVariant>

class PlaybackWidget;
class QWidget;

class ILocalRecordPanel
{
public:
    virtual ~ILocalRecordPanel() = default;

    virtual QWidget *tabWidget() = 0;
    virtual QWidget *listWidget() = 0;
    // 1000 or more while the tab shows pictures.
    virtual int mode() const = 0;
    virtual void search(const QVariant &cond) = 0;
    virtual QString selectedFile() const = 0;
    virtual void clearList() = 0;
    virtual void clearSearch() = 0;
    virtual void hidePopup() = 0;
    virtual void resetSearchFields() = 0;
    // Connects the panel's requests to the page that shows it.
    virtual void attachTo(PlaybackWidget *) {}
    // Its texts in the current language.
    virtual void translateLanguage() {}
};
