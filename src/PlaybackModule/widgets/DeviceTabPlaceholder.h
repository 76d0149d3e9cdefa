// Stands in for the "Device record" search tab until it is built: searches
// arrive through the page's search slot; it answers with the last condition
// searched (else today) and keeps the download tasks it is given.
#pragma once

#include "IDeviceRecordTab.h"

#include <QLabel>
#include <QList>

class DeviceTabPlaceholder : public QLabel, public IDeviceRecordTab
{
    Q_OBJECT
public:
    explicit DeviceTabPlaceholder(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    bool currentCondition(RecordSearchCond *out) override;
    void resetCutButton() override { m_cutButtonResets++; }
    void hidePopup() override {}
    void resetSearchFields() override { m_hasCondition = false; }
    void queueDownload(const TaskDownInfo &task) override { m_tasks << task; }

    void rememberCondition(const RecordSearchCond &cond);
    QList<TaskDownInfo> queuedTasks() const { return m_tasks; }
    int cutButtonResets() const { return m_cutButtonResets; }
    void translateLanguage() override;

private:
    bool m_hasCondition = false;
    RecordSearchCond m_condition;
    QList<TaskDownInfo> m_tasks;
    int m_cutButtonResets = 0;
};
