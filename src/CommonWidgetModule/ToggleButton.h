#pragma once

#include <QPushButton>
#include <QVariant>

// Checkable button of a table row (the favourite star) reporting its row.
class ToggleButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ToggleButton(QWidget *parent = nullptr);
    void setData(const QVariant &value) { m_data = value; }

signals:
    void onSignalFavorate(int row, bool checked);

public slots:
    void onSlotToggled(bool checked);

private:
    QVariant m_data;
};
