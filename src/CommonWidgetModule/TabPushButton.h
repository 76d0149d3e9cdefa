#pragma once

#include <QPushButton>

// One tab of TabWidget; reports the stack index of its page when clicked.
class TabPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TabPushButton(QWidget *parent = nullptr);
    void setPageIndex(int index) { m_pageIndex = index; }
    int pageIndex() const { return m_pageIndex; }

signals:
    void signalSelected(int);

private:
    int m_pageIndex = 0;
};
