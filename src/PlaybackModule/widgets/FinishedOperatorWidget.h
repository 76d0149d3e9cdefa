// The buttons of one row of the finished-downloads list: play, open, clear.
#pragma once

#include "PlaybackDBInfo.h"

#include <QWidget>

class PushButton;

class FinishedOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FinishedOperatorWidget(const DownloadDBInfo &row, QWidget *parent = nullptr);

    const DownloadDBInfo &record() const { return m_record; }
    PushButton *playButton() const { return m_play; }
    PushButton *openButton() const { return m_open; }
    PushButton *clearButton() const { return m_clear; }
    void translateLanguage();

signals:
    // These are signals in spite of their handler-like names. They carry no arguments: a receiver
    // learns the download from the record() of the sending strip.
    void onClickedPlayButton();
    void onClickedClearButton();
    void onClickedOpenDirButton();

private:
    // Set once in the constructor and held by value, so the strip does not follow later changes to
    // the caller's record.
    DownloadDBInfo m_record;
    // The buttons are children of the strip and go with it.
    PushButton *m_play;
    PushButton *m_open;
    PushButton *m_clear;
};
