#ifndef PICWINDOW_H
#define PICWINDOW_H

#include <QPixmap>
#include <QWidget>

// A person's photo in a small modal window of its own, closed with "X".
class Picwindow : public QWidget
{
    Q_OBJECT
public:
    Picwindow();

    void setPicture(const QString &path);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

#endif
