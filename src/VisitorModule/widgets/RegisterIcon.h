#ifndef REGISTERICON_H
#define REGISTERICON_H

#include <QWidget>

class QLabel;
class ShownPicture;

// One capture of the capture column: its time and its picture, decoded on a
// worker at the size shown with a placeholder meanwhile.
class RegisterIcon : public QWidget
{
    Q_OBJECT
public:
    RegisterIcon(const QString &timeText, const QString &picturePath, QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    // JPEG bytes held in memory.
    void setPictureData(const QByteArray &jpeg);
    void setTimeText(const QString &text);
    QString caption() const;
    bool hasPicture() const;
    ShownPicture *pictureLoad() const { return m_shown; }

private:
    void showPicture();

    QLabel *m_caption = nullptr;
    QLabel *m_picture = nullptr;
    ShownPicture *m_shown = nullptr;
};

#endif
