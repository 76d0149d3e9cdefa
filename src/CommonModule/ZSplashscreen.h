#pragma once

#include <QRect>
#include <QSplashScreen>

// Start-up splash: the picture, a status line (QSplashScreen::showMessage) and
// a progress bar drawn with the skin's three progress pictures. Deletes itself
// when closed.
class ZSplashscreen : public QSplashScreen
{
public:
    explicit ZSplashscreen(const QPixmap &pixmap);

    // Stores 0..100 and repaints at once; other values are ignored.
    void setProgress(int value);
    int progress() const { return m_progress; }

    // Where the bar's caps and middle go for a progress value, in splash coordinates;
    // null rectangles are not drawn.
    struct BarGeometry
    {
        QRect left;
        QRect center;
        QRect right;
    };
    static BarGeometry barGeometry(int progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_progress = 0;
};
