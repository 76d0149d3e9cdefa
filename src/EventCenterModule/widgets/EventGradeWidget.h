#ifndef EVENTGRADEWIDGET_H
#define EVENTGRADEWIDGET_H

#include "EventDBInfo.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class EventStorePort;

// Column 0 of a stored-alarm row: the level as a coloured dot with its name
// and the row number, and the mark flag, which unmarks the alarm on a click.
class EventGradeWidget : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QColor colour;
        QString name;
        // The text's colour on a selected row.
        QColor selectedInk;
        // The text's colour on a row not selected (white or the alternate grey).
        QColor plainInk;
    };
    // Colour and translated name of a level (4 alarm, 3 important, 2 normal,
    // anything else notice).
    static Look lookOf(int grade);

    explicit EventGradeWidget(QWidget *parent = nullptr);

    // Where the unmarking is written; the alarm store unless set.
    void setStore(EventStorePort *store) { m_store = store; }

    void setEventInfo(EventDBInfo *info);
    EventDBInfo *eventInfo() { return &m_event; }
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    void setGrade(int grade);
    int grade() const { return m_grade; }
    void setSerial(int serial);
    // On a selected row the text is drawn in the level's selected ink.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The text drawn beside the dot, e.g. "alarm#3".
    QString gradeText() const;
    // Where that text is drawn, centred in the cell.
    QRect textRect() const;
    QRect flagRect() const { return m_flagRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    EventStorePort *store() const;

    int m_serial = 0;
    int m_grade = 0;
    EventDBInfo m_event;
    bool m_marked = false;
    QRect m_flagRect;
    bool m_pressed = false;
    bool m_selected = false;
    EventStorePort *m_store = nullptr;
};

#endif
