#pragma once

#include <QDialog>
#include <QSizePolicy>

class QLabel;
class QMovie;

// The wait indicator of the face-server dialog and the face search tabs: a
// frameless dialog window over its page, at 0.8 opacity on the designed
// blue, whose one label plays the turning loop picture from the start.
class LoopWaitBox : public QDialog
{
    Q_OBJECT

public:
    LoopWaitBox(QWidget *parent, QSizePolicy::Policy labelPolicy);

    QLabel *label() const { return m_label; }
    QMovie *movie() const { return m_movie; }
    // Centres the box over area (in screen coordinates: the box is a window).
    void placeCentred(const QWidget *area);

private:
    QLabel *m_label;
    QMovie *m_movie;
};
