#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// Icon-and-text action of a table row; a click on the icon or on its word acts.
// Its pressed picture is "<name>_press".
class OperateButton : public QWidget
{
    Q_OBJECT

public:
    explicit OperateButton(const QString &text, QWidget *parent = nullptr);
    ~OperateButton() override;

    void setPicture(const QString &name);
    QPushButton *iconButton() const { return m_iconButton; }
    QLabel *label() const { return m_label; }

signals:
    void clicked();

public slots:
    void button_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_iconButton = nullptr;
};
