// The three buttons of a kept clip's row: play, open its folder, remove.
#pragma once

#include "PlaybackDBInfo.h"

#include <QWidget>

class PushButton;

class KeepOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KeepOperatorWidget(const KeepDBInfo &info, QWidget *parent = nullptr);

    // The reference lives no longer than the row; copy what is needed before removing it.
    const KeepDBInfo &info() const { return m_info; }
    PushButton *playButton() const { return m_play; }
    PushButton *openDirButton() const { return m_openDir; }
    PushButton *clearButton() const { return m_clear; }

signals:
    // Sent from the event loop after the button's click has returned, so a receiver may delete the
    // row.
    void onClickedPlayButton();
    void onClickedClearButton();
    void onClickedOpenDirButton();

public slots:
    void translateLanguage();

private:
    KeepDBInfo m_info;
    // The three buttons are children of this widget and are deleted with it.
    PushButton *m_play = nullptr;
    PushButton *m_openDir = nullptr;
    PushButton *m_clear = nullptr;
};
