// The stream a channel is opened with, by the way it reached the window.
// Small splits and maximised windows get the stream asked for; a window of a
// split of five or more gets the sub stream.
#pragma once

class OpenStreamRule
{
public:
    enum Path {
        Drop,       // a drop, a double click, a rotation step
        GroupDrop,  // a group: the configured play profile
        AlarmPopup, // the alarm pop-up's play-and-record
        RightKey    // the video tab's context menu: always the stream asked for
    };

    static int streamFor(Path path, int windowCount, bool maximised, int requestedStream,
                         int playProfile);
};
