// A 16 x 16 icon button with a short label: deletes a bound entry (emitting
// its id) or, in add mode, asks to add one.
#pragma once

#include <QFont>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class DeleteButton : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteButton(QWidget *parent = nullptr);

    void setDeleteMode(bool on) { m_deleteMode = on; }
    bool isDeleteMode() const { return m_deleteMode; }
    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    void setIconImage(const QString &picture);
    // An empty text hides the label.
    void setText(const QString &text);
    QLabel *label() const { return m_label; }
    QPushButton *button() const { return m_button; }

signals:
    void delBindData(int id);
    void addClicked();

public slots:
    void del_buttonClicked();

private:
    QPushButton *m_button;
    QLabel *m_label;
    QHBoxLayout *m_layout;
    bool m_deleteMode = true;
    int m_id = 0;
    QFont m_font;
};
