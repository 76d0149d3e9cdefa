#pragma once

#include <QDialog>
#include <QSizePolicy>

class QLabel;
class QMovie;

// The wait indicator of the face-server dialog and the face search tabs: a
// frameless dialog window over its page, at 0.8 opacity on the designed
// blue, whose one label plays the turning loop picture. The movie is started
// at once, so the label holds its first frame and size, but turns only while
// the box is shown: a hidden box costs the GUI thread no frame timer.
class LoopWaitBox : public QDialog
{
    Q_OBJECT

public:
    LoopWaitBox(QWidget *parent, QSizePolicy::Policy labelPolicy);

    QLabel *label() const { return m_label; }
    QMovie *movie() const { return m_movie; }
    // Centres the box over area (in screen coordinates: the box is a window).
    // Both placings keep the box wholly on the screen of the widget it goes by.
    void placeCentred(const QWidget *area);
    // Places the box left of anchor, gap pixels apart, centred on its height.
    void placeLeftOf(const QWidget *anchor, int gap);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_label;
    QMovie *m_movie;
};
