// A small frameless pop-up asking for the name of a new view. It only
// collects the text; whoever opened it checks and stores the view.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class AddViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddViewWidget(QWidget *parent = nullptr);

    void setViewName(const QString &name);
    void focusName(int windowCount);
    int windowCount() const { return m_windowCount; }
    QLineEdit *nameEdit() const { return m_edit; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void addNewPlanViewSignal(QString name);

public slots:
    void saveViewSlot();
    void cancelSlot();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_windowCount = 4;
    bool m_pressed = false;
    QPoint m_windowPos;
    QPoint m_cursorPos;
};
