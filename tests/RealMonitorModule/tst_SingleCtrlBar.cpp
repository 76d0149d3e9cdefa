/*
 * Checks that the control bar of a video window keeps requests apart from confirmed state. A click
 * sends a signal with the wanted state, and the button's picture changes only when a setter such
 * as setPtzOn reports the result. The tests call the bar's slots directly and read signals, style
 * sheets and button visibility, so they need neither video nor real waiting.
 */
#include "SingleCtrlBar.h"
#include "VolumeSlider.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestSingleCtrlBar : public QObject
{
    Q_OBJECT
private slots:
    void clickFlipsToggleNotPicture()
    {
        SingleCtrlBar bar;
        bar.setWindowIndex(4);
        QSignalSpy ptz(&bar, &SingleCtrlBar::cloudTerraceSignal);
        QSignalSpy shot(&bar, &SingleCtrlBar::screenShort);
        const QString before = bar.button(SingleCtrlBar::Ptz)->styleSheet();
        // Only the start of the sheet is pinned down, so further rules may follow it.
        QVERIFY(before.startsWith(QStringLiteral(
            "QPushButton{ border-style:hidden;background:transparent;background-image:url(:/singleCtrlBar/cloud); }"
            "QPushButton:hover,pressed{ background-image:url(:/singleCtrlBar/cloud_select); }QToolTip{ color:black; }")));
        bar.button(SingleCtrlBar::Ptz)->click();
        QCOMPARE(ptz.count(), 1);
        QCOMPARE(ptz.at(0).at(0).toBool(), true);
        // The window index set above travels with the signal, which lets a receiver tell which
        // window's bar was clicked.
        QCOMPARE(ptz.at(0).at(1).toInt(), 4);
        QCOMPARE(bar.button(SingleCtrlBar::Ptz)->styleSheet(), before);
        bar.setPtzOn(true);
        QVERIFY(bar.button(SingleCtrlBar::Ptz)->styleSheet().contains(QStringLiteral("cloud_on")));
        bar.button(SingleCtrlBar::Capture)->click();
        QCOMPARE(shot.count(), 1);
        QCOMPARE(shot.at(0).at(0).toInt(), 4);
    }

    void replayClickDebounced()
    {
        SingleCtrlBar bar;
        QSignalSpy spy(&bar, &SingleCtrlBar::playbackSignal);
        bar.playBack();
        bar.playBack();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        // The first call asked for true, but replay still counts as off because nothing has
        // confirmed it.
        QVERIFY(!bar.replayOn());
        // Calling the slot by hand stands in for the timer and uses up the whole debounce period
        // at once, after which the next call gets through.
        for (int i = 0; i < SingleCtrlBar::DebounceTicks; ++i)
            bar.timerSlot();
        bar.playBack();
        QCOMPARE(spy.count(), 2);
    }

    void soundPictureOnlyOnChange()
    {
        SingleCtrlBar bar;
        QPushButton *sound = bar.button(SingleCtrlBar::Sound);
        // The marker text would be overwritten by any new style sheet, so finding it intact proves
        // that setting the same state again left the picture alone.
        sound->setStyleSheet(QStringLiteral("marker"));
        bar.setSoundOn(false);  // unchanged
        QCOMPARE(sound->styleSheet(), QStringLiteral("marker"));
        bar.setSoundOn(true);
        QVERIFY(sound->styleSheet().contains(QStringLiteral("voice_on")));
        // Record and the sound toggle are switched on as well as the picture, so the checks after
        // reset do not pass merely on initial values.
        bar.setRecordOn(true);
        bar.volumeCtrl();
        QVERIFY(bar.soundToggle());
        bar.reset();
        QVERIFY(!bar.recordOn() && !bar.soundToggle() && !bar.soundPictureOn());
        QVERIFY(sound->styleSheet().contains(QStringLiteral("volume_off1")));
    }

    void layouts()
    {
        SingleCtrlBar bar;
        // A child counts as visible only while its parent is shown, so the visibility checks need
        // the bar on screen.
        bar.show();
        bar.setReplayLayout(true);
        QVERIFY(!bar.button(SingleCtrlBar::Ptz)->isVisible());
        QVERIFY(!bar.button(SingleCtrlBar::Sound)->isVisible());
        QVERIFY(bar.button(SingleCtrlBar::Replay)->isVisible());
        bar.setReplayLayout(false);
        // Leaving the replay layout must bring back every button, which also gives the playback
        // check below a full bar to start from.
        for (int b = 0; b < SingleCtrlBar::ButtonCount; ++b)
            QVERIFY(bar.button(SingleCtrlBar::Button(b))->isVisible());
        bar.setPlaybackLayout(false);
        QVERIFY(!bar.button(SingleCtrlBar::Capture)->isVisible());
        QVERIFY(!bar.button(SingleCtrlBar::Replay)->isVisible());
        QVERIFY(bar.button(SingleCtrlBar::Sound)->isVisible());

        VolumeSlider slider(Qt::Vertical);
        // The slider is never shown or laid out, so this size comes from its own constructor.
        QCOMPARE(slider.size(), QSize(20, 80));
        QCOMPARE(slider.maximum(), 100);
    }
};

QTEST_MAIN(TestSingleCtrlBar)
#include "tst_SingleCtrlBar.moc"
