// The "point patrol" box: the ten cruise paths of the selected channel, the
// route table of the shown path, start/stop of its cruise and the point
// dialog. Cruising runs in CruiseRunner, per channel key, and goes on when
// another window is selected.
#pragma once

#include "CruiseGuard.h"
#include "CruisePathEditor.h"
#include "CruiseRunner.h"

#include <QFont>
#include <QWidget>

class CruiseRouteTable;
class LiveNoticeView;
class ModifyCruisePoint;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PointPatroWidget : public QWidget, public CruiseGuard
{
    Q_OBJECT
public:
    explicit PointPatroWidget(QWidget *parent = nullptr, PtzPort *port = nullptr,
                              PtzTimerSource *timers = nullptr);
    ~PointPatroWidget() override;

    void setChannel(int device, int channel, int key);
    void setControlsEnabled(bool on);
    bool isShownPathCruising(int *path) const override;
    void dropPreset(int number) override;

    CruiseRunner *runner() { return &m_runner; }
    CruiseRouteTable *routeTable() const { return m_table; }
    QComboBox *pathList() const { return m_paths; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *modifyButton() const { return m_modify; }
    ModifyCruisePoint *pointDialog() const { return m_pointDialog; }
    int shownPath() const;

public slots:
    // A live stop of the shown channel ends its cruise.
    void onLiveAnswer(const LiveNoticeView &stopped);
    void indexChangedSlot(int index);
    void timerSlot(int key);
    void startPatroClickedSlot();
    void setCurPrepointBindIdSlot(int pointNumber);
    void modifyPatroTimeSlot();
    void savemodifyPatroTimeSlot();

private:
    void refreshButton();

    QComboBox *m_paths;
    QPushButton *m_start;
    QPushButton *m_modify;
    QHBoxLayout *m_topRow;
    QHBoxLayout *m_tableRow;
    QVBoxLayout *m_layout;
    CruiseRunner m_runner;
    CruisePathEditor m_editor;
    CruiseRouteTable *m_table;
    int m_device = 0;
    int m_channel = 0;
    int m_key = 0;
    QFont m_font;
    ModifyCruisePoint *m_pointDialog;
};
