#pragma once

#include <QPushButton>
#include <QVariant>

// One entry of a TabMenuWidget: its position and the data it carries.
class TabMenuPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TabMenuPushButton(QWidget *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QVariant data() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }

signals:
    void signalSelected(int index);

private:
    int m_index = 0;
    QVariant m_data;
};
