// One titled group of the task panel: a header that folds and unfolds the
// body when clicked (when expandable), and a body layout for the content.
#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
struct TaskPanelScheme;

class TaskBox : public QWidget
{
    Q_OBJECT
public:
    TaskBox(const QString &title, bool expandable = true, QWidget *parent = nullptr);

    // The layout the content goes into.
    QBoxLayout *groupLayout() const;
    // true folds the body away, false shows it.
    void foldMe(bool fold);
    bool isFolded() const { return m_folded; }
    bool isExpandable() const { return m_expandable; }
    QString title() const;
    QWidget *body() const { return m_body; }
    QToolButton *header() const { return m_header; }

    void setScheme(const TaskPanelScheme *scheme);

signals:
    void foldChanged(bool folded);

private slots:
    void onHeaderClicked();

private:
    void applyScheme();

    const TaskPanelScheme *m_scheme;
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    bool m_expandable;
    bool m_folded = false;
};
