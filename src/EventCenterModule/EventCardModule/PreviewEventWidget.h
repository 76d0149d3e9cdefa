#ifndef PREVIEWEVENTWIDGET_H
#define PREVIEWEVENTWIDGET_H

#include "EventDBInfo.h"
#include "SelectableCard.h"

#include <QWidget>

class LayoutLabel;
class QLabel;
class QPushButton;

// One alarm card: type icon and name, the picture, the mark flag and the
// buttons "Update", "Handle", "Mark", "Ignore". Each button's signal carries
// the event the card showed when it was pressed, so an action queued behind
// a flood acts on that event even when the card shows another one by then.
class PreviewEventWidget : public QWidget, public SelectableCard
{
    Q_OBJECT
public:
    enum Button { UpdateButton, HandleButton, MarkButton, IgnoreButton, ButtonCount };

    explicit PreviewEventWidget(QWidget *parent = nullptr);

    void setEventInfo(const EventDBInfo &event);
    // With the event's picture decoded once for every list that shows it.
    void eventInfo(EventDBInfo &out) const { out = m_event; }
    const EventDBInfo &event() const { return m_event; }
    int eventId() const { return m_event.id; }
    void resizeParts(int cardWidth, int cardHeight);
    void setUnselected();
    void unselect() override { setUnselected(); }
    bool isSelected() const { return m_selected; }

    QPushButton *button(Button b) const { return m_buttons[b]; }
    LayoutLabel *picture() const { return m_picture; }
    QString typeText() const;
    bool isMarkShown() const;
    void translateLanguage();

signals:
    void clicked(const EventDBInfo &event);
    void sigImproveEventLevel(const EventDBInfo &event);
    void sigGotoDealwithList(const EventDBInfo &event);
    void sigMarkEventFlag(const EventDBInfo &event);
    void sigIgnoreEventInfo(const EventDBInfo &event);

public slots:
    void onClickedButtonFunction();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EventDBInfo m_event;
    bool m_selected = false;
    QLabel *m_typeIcon = nullptr;
    QLabel *m_typeText = nullptr;
    QLabel *m_markFlag = nullptr;
    LayoutLabel *m_picture = nullptr;
    QPushButton *m_buttons[ButtonCount] = {};
};

#endif
