// A column of foldable task boxes (and other widgets) in a scroll area.
#pragma once

#include <QList>
#include <QScrollArea>

class QVBoxLayout;
class TaskBox;
struct TaskPanelScheme;

class TaskPanel : public QScrollArea
{
    Q_OBJECT
public:
    explicit TaskPanel(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    void addStretch(int stretch = 0);
    void setScheme(const TaskPanelScheme *scheme);
    const TaskPanelScheme *scheme() const { return m_scheme; }
    QList<TaskBox *> boxes() const;

private:
    void applyScheme();

    const TaskPanelScheme *m_scheme;
    QWidget *m_content;
    QVBoxLayout *m_layout;
};
