#ifndef VISITORCAPTUREWIDGET_H
#define VISITORCAPTUREWIDGET_H

#include <QPixmap>
#include <QWidget>

class QLabel;

// The latest capture: its picture and a line with its time and type.
class VisitorCaptureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VisitorCaptureWidget(QWidget *parent = nullptr);

    void setCaptureFile(const QString &picturePath);
    void setCaptureData(const char *jpeg, int bytes);
    void setCaptureInfo(const QString &timeText, const QString &typeText);
    void translateLanguage();

    QString infoText() const;
    const QPixmap &picture() const { return m_picture; }

private:
    void show(const QPixmap &picture);

    QPixmap m_picture;
    QLabel *m_title = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_info = nullptr;
};

#endif
