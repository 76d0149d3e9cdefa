// The playback page's local side: the "Local record" tab and the list of
// found files under the video, tied together.
#pragma once

#include "ILocalRecordPanel.h"

#include <QObject>

class LocalInfoWidget;
class LocalVideoWidget;

class LocalRecordPanel : public QObject, public ILocalRecordPanel
{
    Q_OBJECT
public:
    explicit LocalRecordPanel(QWidget *parent = nullptr);

    QWidget *tabWidget() override;
    QWidget *listWidget() override;
    int mode() const override;
    void search(const QVariant &cond) override;
    QString selectedFile() const override;
    void clearList() override;
    void clearSearch() override;
    void hidePopup() override;
    void resetSearchFields() override;
    void attachTo(PlaybackWidget *page) override;
    void translateLanguage() override;

    LocalVideoWidget *tab() const { return m_tab; }
    LocalInfoWidget *list() const { return m_list; }

private:
    LocalVideoWidget *m_tab;
    LocalInfoWidget *m_list;
};
