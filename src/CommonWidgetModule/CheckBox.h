#pragma once

#include <QMap>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;

// Row-selection check box of a table cell; knows its row and keeps per-row
// values by key. Only user clicks emit stateChanged.
class CheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    void setText(const QString &text);
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }
    void setData(int key, const QVariant &value) { m_data.insert(key, value); }
    QVariant data(int key) const { return m_data.value(key); }
    QCheckBox *box() const { return m_checkBox; }

signals:
    void stateChanged(int index, bool state);

public slots:
    void stateChangedSlot(bool checked);

private:
    QCheckBox *m_checkBox = nullptr;
    QHBoxLayout *m_layout = nullptr;
    int m_row = 0;
    QMap<int, QVariant> m_data;
};
