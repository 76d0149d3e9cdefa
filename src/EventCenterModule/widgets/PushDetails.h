/*
 * Declares the details panel, whose values live in its labels and text box; callers fill it
 * through the two setters and read it back as text.
 */
#ifndef PUSHDETAILS_H
#define PUSHDETAILS_H

#include <QStringList>
#include <QWidget>

class QLabel;
class QTextEdit;

// "Event Details" beside the alarm pop-up's video: plan, time, channel, type
// and the plan's description.
class PushDetails : public QWidget
{
    Q_OBJECT
public:
    explicit PushDetails(QWidget *parent = nullptr);

    void setDetails(const QString &planName, const QString &time, const QStringList &channels,
                    const QString &description, const QString &typeName);
    // Changes two values only, for when the others still hold.
    void setChannelAndTime(const QString &channel, const QString &time);
    void translateLanguage();

    QString planName() const;
    QString timeText() const;
    QString channelText() const;
    QString typeName() const;
    QString descriptionText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // RowCount stays last because it sizes both arrays; a new row goes before it and needs a
    // caption in translateLanguage.
    enum Row { PlanRow, TimeRow, ChannelRow, TypeRow, RowCount };
    QLabel *m_captions[RowCount] = {};
    QLabel *m_values[RowCount] = {};
    QLabel *m_descriptionCaption = nullptr;
    QTextEdit *m_description = nullptr;
};

#endif
