#pragma once

#include <QPushButton>

// Delete button of a channel-table row; reports the row's channel key.
class ChannelDeleteButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ChannelDeleteButton(int id, QWidget *parent = nullptr);
    int id() const { return m_id; }

signals:
    void delBindData(int id);

private:
    int m_id;
};
