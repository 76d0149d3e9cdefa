#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

// The interval cell of one binding-table row: "Time(S)" and a box of 5 to
// 99 seconds. A press on the box's frame or arrows selects the row's window
// instead of stepping; typing and the wheel change the value.
class SpinBox : public QWidget
{
    Q_OBJECT
public:
    explicit SpinBox(int window, QWidget *parent = nullptr);

    int window() const { return m_window; }
    int value() const;
    void setValue(int seconds);
    QSpinBox *box() const { return m_box; }
    void translateLanguage();

signals:
    void valueChanged(int window, int seconds);
    void selectCurIndex(int window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_window;
    QLabel *m_label = nullptr;
    QSpinBox *m_box = nullptr;
};
