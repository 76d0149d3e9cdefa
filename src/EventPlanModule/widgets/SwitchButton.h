#ifndef SWITCHBUTTON_H
#define SWITCHBUTTON_H

#include <QWidget>

class QPushButton;

// The two-state picture switch of a table row.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    // Sets the state and its picture; emits nothing.
    void setState(bool on);
    bool isOn() const { return m_on; }
    QPushButton *button() const { return m_button; }

signals:
    void clicked();
    void signalturnOn();
    void signalturnOff();

public slots:
    void clickedSlot();

private:
    QPushButton *m_button;
    bool m_on = false;
};

#endif
