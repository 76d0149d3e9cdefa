// The playback window: the frame around the playback page. Inside the main
// window it is a plain page; detached it has a title band with its own
// buttons and an alarm bar of its own at the bottom.
#pragma once

#include "DropShadowWidget.h"
#include "PlaybackWidget.h"

#include <functional>

class PushButton;
class QLabel;
class QVBoxLayout;

class QueryRecordWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    // The alarm bar lives in the shell, which hands over how to make it.
    using AlarmBarFactory = std::function<QWidget *(QWidget *parent)>;

    explicit QueryRecordWidget(QWidget *parent = nullptr, PlaybackParts parts = PlaybackParts(),
                               const AlarmBarFactory &alarmBar = AlarmBarFactory());

    // The page lays its video out again when that window is resized.
    void watchWindow(QWidget *window);

    void detachFromMainWindow();
    void attachToMainWindow();
    bool isDetached() const { return m_separateWindow; }
    bool isMaximised() const { return m_maximised; }
    // Resets the playback page; stop also ends every playback and search.
    void stopAndResetPlayback(bool stop);

    PlaybackWidget *page() const { return m_page; }
    QWidget *alarmBar() const { return m_alarmBar; }
    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }

signals:
    void closeWindow();
    void returnToWidget();
    void minBack();

public slots:
    void closeClicked();
    void returnToParentSlot();
    void minAndMaxClicked();
    void onSlotChangedSkin(bool defaultSkin);
    void resetRealControlBar();
    void translateLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateTitleBar();
    void showMaxPicture();

    QVBoxLayout *m_outer = nullptr;
    QWidget *m_content = nullptr;
    PlaybackWidget *m_page = nullptr;
    QWidget *m_alarmBar = nullptr;
    bool m_separateWindow = false;
    PushButton *m_close = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_return = nullptr;
    bool m_maximised = false;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_watched = nullptr;
};
