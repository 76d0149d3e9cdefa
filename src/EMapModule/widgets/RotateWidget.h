#ifndef ROTATEWIDGET_H
#define ROTATEWIDGET_H

#include <QWidget>

class QPushButton;
class QSlider;

// The small frameless dialog that turns a map icon: a 0 to 359 degree
// slider that turns it live, Save and Cancel.
class RotateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RotateWidget(QWidget *parent = nullptr);

    void setValue(int degrees);
    QSlider *slider() const { return m_slider; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalValueChanged(int);
    void signalSave(int angle);
    void signalNotSave();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QSlider *m_slider = nullptr;
};

#endif
