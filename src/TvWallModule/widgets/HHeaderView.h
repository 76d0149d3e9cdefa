#pragma once

#include <QHeaderView>

class MyHeadViewLabel;

// The task table's column header: the count section, then each task's
// title spanning its three sections (81 x 40 each).
class HHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    enum { SectionWidth = 81, Height = 40 };

    explicit HHeaderView(QWidget *parent = nullptr);

    void setTaskCount(int count);
    MyHeadViewLabel *countLabel() const { return m_count; }
    MyHeadViewLabel *taskLabel(int task) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    MyHeadViewLabel *m_count;
    QList<MyHeadViewLabel *> m_tasks;
};
