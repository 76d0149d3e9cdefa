#pragma once

#include "PlanViewSaver.h"
#include "PlayData.h"

#include <QWidget>

#include <memory>

class PlanPreviewPanel;
class PlanViewPort;
class PlanViewSetLeft;
class PlanViewSetRight;

// The view editor: creates a view or changes a stored one. Save checks the
// input, writes the view in one store transaction and only then updates the
// cache, the log and announces it; a refused or failed save leaves the
// editor open as it was.
class PlanViewSetWidget : public QWidget
{
    Q_OBJECT
public:
    PlanViewSetWidget(PlanViewPort *port, QWidget *parent = nullptr);
    ~PlanViewSetWidget() override;

    void setPlanMonitorMode();
    bool isIdle() const { return m_idle; }
    void setIdle(bool idle) { m_idle = idle; }
    void enablePreviewState();
    void setSaveMode(int mode);
    void setEditedViewId(int viewId);
    void setNameAndViewId(const QString &name, int viewId);
    void setMemo(const QString &memo);
    void setWindowCount(int n);
    void applyCustomSplit(int customSplitId);

    // Opens the editor on a new view with the proposed name and id.
    void openNew(const QString &name, int viewId);
    // Opens a stored view; false (editor untouched) when it is gone.
    bool openView(int viewId);
    void removeDeviceBindings(int deviceId);
    void resetEditor();

    PlanViewSetLeft *left() const { return m_left; }
    PlanViewSetRight *right() const { return m_right; }
    void translateLanguage();

    void saveAddNewPlanviewSlot();
    void saveModifyPlanviewSlot(int viewId);
    void cancelSlot();
    void playChannelVedioSlot(PLAYDATA data);

signals:
    void cancel();
    void addNewViewSuccessSignal(int viewId);
    void modifyPlanviewSuccessSignal(int viewId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlanViewSaver::Edit currentEdit() const;
    // Reports a refusal; true when saved.
    bool report(PlanViewSaver::Result result);
    void finish();

    PlanViewPort *m_port;
    PlanViewSaver m_saver;
    PlanViewSetLeft *m_left = nullptr;
    PlanViewSetRight *m_right = nullptr;
    std::unique_ptr<PlanPreviewPanel> m_preview;
    bool m_idle = true;
};
