#ifndef LAYOUTLABEL_H
#define LAYOUTLABEL_H

#include <QLabel>
#include <QPixmap>

class EventDBInfo;

// The picture of an event card with the alarm time, source and type drawn
// over it.
class LayoutLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LayoutLabel(QWidget *parent = nullptr);

    // picture: the event's picture already decoded (EventPicture::load).
    void setEventInfo(const EventDBInfo &event, const QPixmap &picture, const QString &source);
    void resizeTo(const QSize &size);

    QString picturePath() const { return m_picturePath; }
    QString typeText() const { return m_typeText; }
    QString timeText() const { return m_timeText; }
    QString sourceText() const { return m_sourceText; }
    bool hasPicture() const { return !m_loaded.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picturePath;
    QString m_typeText;
    QString m_timeText;
    QString m_sourceText;
    QPixmap m_loaded;
};

#endif
