#ifndef LIVESIDEPANEL_H
#define LIVESIDEPANEL_H

#include <QWidget>

// A panel another module shows beside a live monitor page's video panel
// (the PTZ tab): it follows the window the operator selects and may ask the
// video panel for its PTZ overlay.
class LiveSidePanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The live monitor page (1 to 4) the panel serves.
    virtual void setMonitorMode(int monitor) = 0;

signals:
    void showPTZ(bool on);

public slots:
    // The selected window's channel key (device id x 10000 + channel x 10 + 1;
    // 0 for none).
    virtual void presetPointMsgSlot(int channelKey) = 0;
};

#endif
