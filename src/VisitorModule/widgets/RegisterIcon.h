#ifndef REGISTERICON_H
#define REGISTERICON_H

#include <QWidget>

class QLabel;

// One capture of the capture column: its time and its picture.
class RegisterIcon : public QWidget
{
    Q_OBJECT
public:
    RegisterIcon(const QString &timeText, const QString &picturePath, QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void setTimeText(const QString &text);
    QString caption() const;
    bool hasPicture() const;

private:
    QLabel *m_caption = nullptr;
    QLabel *m_picture = nullptr;
};

#endif
