#ifndef PICWINDOW_H
#define PICWINDOW_H

#include <QPixmap>
#include <QWidget>

class ShownPicture;

// A person's photo in a small modal window of its own, closed with "X". The
// photo is decoded on a worker at the window's size, a placeholder meanwhile.
class Picwindow : public QWidget
{
    Q_OBJECT
public:
    Picwindow();

    void setPicture(const QString &path);
    // The photo once decoded, stretched to the window; null otherwise.
    QPixmap picture() const;
    ShownPicture *pictureLoad() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShownPicture *m_shown = nullptr;
};

#endif
