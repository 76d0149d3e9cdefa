#ifndef RADIOGROUP_H
#define RADIOGROUP_H

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QRadioButton;

// A row of radio buttons in a table cell, reporting the clicked index with
// the row id it carries.
class RadioGroup : public QWidget
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    void setButtons(const QStringList &texts);
    void setRowData(int rowId, int type);
    int rowId() const { return m_rowId; }
    // An index outside the list unchecks every button.
    void setCheckedIndex(int index);
    int checkedIndex() const;
    void setAutoExclusive(bool on);
    // Auto-exclusive off and every button unchecked.
    void clearChecks();
    QRadioButton *button(int index) const { return m_buttons.value(index); }

signals:
    void signalClick(int index, int rowId, int type);

private:
    QList<QRadioButton *> m_buttons;
    QHBoxLayout *m_layout;
    int m_rowId = -1;
    int m_type = 0;
};

#endif
