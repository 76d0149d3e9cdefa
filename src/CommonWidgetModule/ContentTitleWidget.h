// The collapsible header of a search panel's section: a title and a toggle
// whose picture shows whether the section is open.
#pragma once

#include <QWidget>

class PushButton;
class QLabel;

class ContentTitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContentTitleWidget(QWidget *parent = nullptr);

    void setTitle(const QString &text);
    QString title() const;
    // The look only; nothing is emitted.
    void setExpandState(bool expanded);
    bool isExpanded() const;
    PushButton *toggleButton() const { return m_toggle; }

signals:
    void ExpandContent();
    void CollapseContent();

public slots:
    void toggleButtonClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_title = nullptr;
    PushButton *m_toggle = nullptr;
};
