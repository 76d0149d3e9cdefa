#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "ViewWindowBindings.h"

#include <QMap>
#include <QMutex>
#include <QTimer>

class IPlanViewPanel;

// The view the view editor works on: its bindings by window, and the preview
// that rotates them through the editor's panel once a second.
class ViewEditBindings
{
public:
    // Created on the first call (on the GUI thread: it owns the preview
    // timer); CCommon::DeleteInstance deletes it before the bridge, so each
    // session (and each test) starts with no view in edit.
    static ViewEditBindings *instance();
    static ViewEditBindings *existingInstance();
    static void deleteInstance();

    // The view editor installs its panel (nullptr when it goes).
    static void setPreviewPanel(IPlanViewPanel *panel);

    // Takes viewId as the view in edit; with read 1 its record and bindings
    // are read from the store (channels of a TV-wall view counted from 1).
    void load(int viewId, int read);
    // No view in edit: no bindings, a blank four-window view.
    void clear();
    void add(int window, const ChannelBindRecord &binding);
    // Empties that window's bindings, or every window's for an index below 1.
    void removeWindow(int window);
    void removeDevice(int device);
    void setStream(int window, int streamType);
    void setPlayTime(int window, int seconds);
    ViewWindowBindings bindings() const;
    int viewId() const;
    PlanViewDBInfo view() const;

    void startPreview();
    void stopPreview();
    // One preview step (the preview timer's round): each window whose dwell
    // ran out (on the bridge's notice clock) shows its next binding.
    void previewStep();

private:
    ViewEditBindings();

    PlanViewDBInfo m_view;
    int m_viewId = -1;
    ViewWindowBindings m_bindings;
    QMap<int, qint64> m_lastSwitch;
    mutable QMutex m_mutex;
    QTimer m_previewTimer;
};
