/*
 * Turns the bar's width, look and mode flags into a rectangle for each control. Some controls hang
 * on the right edge, one sits at a fixed left position, and the split and playback groups are
 * placed as panels with their buttons measured from the panel. Rectangles are worked out even for
 * controls a look does not use, so visibility must be taken from the shown flags where there are
 * any. Order matters: the full-screen button places the narrow split strip, and that strip places
 * the stop-all button.
 */
#include "CtrlBarLayout.h"

namespace {
const int kSmallY = 10;
const int kSplitStep = 27;
const int kPlayButtonW = 20;
const int kPlayButtonH = 16;
const int kPlayGap = 35;
const int kSpeedButton = 16;
const int kRateLabelW = 32;
} // namespace

// Entry i belongs to splitButtons[i], and compute() finds buttons by looking up their count here,
// so the list must keep SplitButtonCount entries.
const QVector<int> &CtrlBarLayout::splitCounts()
{
    static const QVector<int> counts{1, 4, 6, 8, 9, 16, 25, 36, 64, 0};
    return counts;
}

CtrlBarLayout::Result CtrlBarLayout::compute(const Input &in)
{
    Result r;
    const int w = in.width;
    const bool playback = in.look == Playback;

    const QSize fullSize = in.fullScreen ? QSize(20, 16) : QSize(17, 17);
    r.fullScreenButton = QRect(QPoint(w - 30, kSmallY), fullSize);
    r.pollingButton = QRect(w - 65, kSmallY, 17, 17);
    r.saveButton = QRect(w - 100, kSmallY, 17, 17);
    r.ratioCombo = QRect(w - 215, 8, 105, 22);
    r.areaCombo = QRect(100, 8, 90, 22);

    // Split area: the full row of ten, or in the playback full-screen look a
    // narrow strip of six just left of the full-screen button.
    r.splitButtons.resize(SplitButtonCount);
    r.splitButtonShown.fill(false, SplitButtonCount);
    if (playback && in.fullScreen) {
        // At width 1000 the full-screen button starts at 970, so the strip starts at 792 and its
        // first button at 801. The sixth ends at 960, level with the strip's end.
        r.splitPanel = QRect(r.fullScreenButton.x() - 10 - 168, 5, 168, 30);
        static const int shownCounts[] = {1, 4, 9, 16, 25, 36};
        int x = r.splitPanel.x() + 9;
        for (int c : shownCounts) {
            const int i = splitCounts().indexOf(c);
            r.splitButtons[i] = QRect(x, kSmallY, 24, 19);
            r.splitButtonShown[i] = true;
            x += kSplitStep;
        }
    } else {
        // Ten buttons at a step of 27 need 267 pixels, which fits the 288 of the panel after the
        // 12-pixel margin. At width 1000 the panel starts at 356.
        r.splitPanel = QRect((w - 288) / 2, 5, 288, 30);
        for (int i = 0; i < SplitButtonCount; ++i) {
            r.splitButtons[i] = QRect(r.splitPanel.x() + 12 + i * kSplitStep, kSmallY, 24, 19);
            r.splitButtonShown[i] = !playback;
        }
    }

    // Playback group.
    const int pw = in.localFile ? 3 * kPlayButtonW + 94 : 4 * kPlayButtonW + 129;
    // In full screen the panel ends at the middle of the bar, which leaves the right half to the
    // speed panel and split strip. At width 1000 with four buttons it starts at 291, against 395
    // when centred.
    const int px = in.fullScreen ? w / 2 - pw : (w - pw) / 2;
    r.playPanel = QRect(px, 5, pw, 30);
    r.stopButton = QRect(px + 12, 12, kPlayButtonW, kPlayButtonH);
    // QRect::right() is the last pixel inside, x + width - 1, so 1 is added to reach the outer
    // edge before the gap.
    r.playButton = QRect(r.stopButton.right() + 1 + kPlayGap, 12, kPlayButtonW, kPlayButtonH);
    r.fastForwardButton = QRect(r.playButton.right() + 1 + kPlayGap, 12, kPlayButtonW, kPlayButtonH);
    r.syncButton = QRect(r.fastForwardButton.right() + 1 + kPlayGap, 12, kPlayButtonW, kPlayButtonH);

    const int sx = r.playPanel.right() + 1 + 12;
    // The 48 is four gaps of 12, around and between the two buttons and the label.
    r.speedPanel = QRect(sx, 5, kRateLabelW + 2 * kSpeedButton + 48, 30);
    r.slowerButton = QRect(sx + 12, 12, kSpeedButton, kSpeedButton);
    r.rateLabel = QRect(r.slowerButton.right() + 1 + 12, 12, kRateLabelW, kSpeedButton);
    r.fasterButton = QRect(r.rateLabel.right() + 1 + 12, 12, kSpeedButton, kSpeedButton);

    if (playback) {
        r.speedPanelShown = in.controlsMode != 1;
        if (in.fullScreen) {
            r.popupShown = false;
            r.popupButton = QRect(w - 65, kSmallY, 20, 16);
            r.stopAllButton = QRect(r.splitPanel.x() - kPlayButtonW, kSmallY, kPlayButtonW, kPlayButtonH);
        } else {
            r.popupShown = true;
            r.popupButton = QRect(w - 65, kSmallY, 20, 16);
            r.stopAllButton = QRect(w - 100, kSmallY, kPlayButtonW, kPlayButtonH);
        }
    } else {
        // popupShown and speedPanelShown keep their false defaults here, so both stay hidden
        // outside playback.
        r.popupButton = QRect(w - 65, kSmallY, 20, 16);
        r.stopAllButton = QRect(w - 100, kSmallY, kPlayButtonW, kPlayButtonH);
    }
    return r;
}
