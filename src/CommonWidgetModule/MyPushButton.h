#pragma once

#include <QPushButton>

// Ordinary push button whose icon switches to "<name>_hover" under the mouse.
class MyPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyPushButton(QWidget *parent = nullptr);
    void setPicName(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString hoverName() const { return QStringLiteral("%1_hover").arg(m_iconName); }

    QString m_iconName;
};
