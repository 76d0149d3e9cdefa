#ifndef LAYOUTLABEL_H
#define LAYOUTLABEL_H

#include <QByteArray>
#include <QLabel>
#include <QPixmap>

class EventDBInfo;
class ShownPicture;

// The picture of an event card with the alarm time, source and type drawn
// over it. The picture is decoded on a worker at the label's size when the
// label first paints, so a flood of alarms decodes only the cards shown and
// a card keeps no more than its own size; a dark field stands in meanwhile.
class LayoutLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LayoutLabel(QWidget *parent = nullptr);

    void setEventInfo(const EventDBInfo &event);
    void resizeTo(const QSize &size);

    QString picturePath() const { return m_picturePath; }
    QString typeText() const { return m_typeText; }
    QString timeText() const { return m_timeText; }
    QString sourceText() const { return m_sourceText; }
    bool hasPicture() const { return !m_loaded.isNull(); }
    ShownPicture *pictureLoad() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void askForPicture();
    void takePicture();

    QString m_picturePath;
    QString m_typeText;
    QString m_timeText;
    QString m_sourceText;
    // The event's own bytes, until they prove not to be a picture.
    QByteArray m_bytes;
    ShownPicture *m_shown = nullptr;
    // The event's picture as last decoded, at this size or the one before.
    QPixmap m_loaded;
};

#endif
