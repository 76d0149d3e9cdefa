// Where the control bar puts its controls, for each of its looks. Kept apart
// from the widget so the arithmetic can be checked without a window.
#pragma once

#include <QRect>
#include <QVector>

class CtrlBarLayout
{
public:
    enum Look { Live = 0, Playback = 1, PlanEdit = 2 };
    // Split buttons in bar order; the last one is the custom split.
    static const QVector<int> &splitCounts();
    enum { SplitButtonCount = 10 };

    struct Input
    {
        int width = 0;
        Look look = Live;
        bool fullScreen = false;
        int controlsMode = 0; // 1 hides the playback controls
        int localFile = 0;    // 1 three playback buttons, 0 four
    };

    struct Result
    {
        QRect fullScreenButton;
        QRect pollingButton;
        QRect saveButton;
        QRect ratioCombo;
        QRect areaCombo;
        QRect splitPanel;
        QVector<QRect> splitButtons; // SplitButtonCount entries
        QVector<bool> splitButtonShown;
        QRect playPanel;
        QRect stopButton;
        QRect playButton; // pause shares it
        QRect fastForwardButton;
        QRect syncButton;
        QRect speedPanel;
        QRect slowerButton;
        QRect rateLabel;
        QRect fasterButton;
        QRect popupButton;
        bool popupShown = false;
        QRect stopAllButton;
        bool speedPanelShown = false;
    };

    static Result compute(const Input &in);
};
