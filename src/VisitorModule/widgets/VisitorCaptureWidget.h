#ifndef VISITORCAPTUREWIDGET_H
#define VISITORCAPTUREWIDGET_H

#include <QPixmap>
#include <QWidget>

class QLabel;
class ShownPicture;

// The latest capture: its picture and a line with its time and type. The
// picture is decoded on a worker at the size shown, a placeholder meanwhile;
// a capture that does not load leaves the picture before it shown, and a
// later capture's picture is never replaced by an earlier one still decoded.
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
    // The last capture shown whole (not the placeholder).
    const QPixmap &picture() const { return m_picture; }
    ShownPicture *pictureLoad() const { return m_shown; }
    QPixmap shownPicture() const;

private:
    void showPicture();

    ShownPicture *m_shown = nullptr;
    QPixmap m_picture;
    QLabel *m_title = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_info = nullptr;
};

#endif
