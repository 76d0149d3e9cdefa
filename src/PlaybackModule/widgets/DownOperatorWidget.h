// The buttons of one row of the downloading list: start or pause (one
// shows at a time), cancel and open; the row's task travels with it.
#pragma once

#include "TaskDownInfo.h"

#include <QWidget>

class PushButton;
class QStackedWidget;

class DownOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownOperatorWidget(const TaskDownInfo &task, QWidget *parent = nullptr);

    const TaskDownInfo &task() const { return m_task; }
    void setTask(const TaskDownInfo &task);
    bool showsPause() const;
    PushButton *startButton() const { return m_start; }
    PushButton *pauseButton() const { return m_pause; }
    PushButton *cancelButton() const { return m_cancel; }
    PushButton *openButton() const { return m_open; }
    void translateLanguage();

signals:
    void onClickedContinueButton();
    void onClickedPauseButton();
    void onClickedCancelButton();
    void onClickedOpenDirButton();

private:
    QStackedWidget *m_page;
    PushButton *m_start;
    PushButton *m_pause;
    PushButton *m_cancel;
    PushButton *m_open;
    TaskDownInfo m_task;
};
