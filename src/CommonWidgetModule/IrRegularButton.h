#pragma once

#include <QPixmap>
#include <QWidget>

// Button shaped by the opaque area of its picture (direction arrows, overlays).
class IrRegularButton : public QWidget
{
    Q_OBJECT

public:
    explicit IrRegularButton(QWidget *parent = nullptr);
    void setPictures(const QString &normal, const QString &hover, const QString &pressed);

signals:
    // 0 at a left press, 1 at a left release.
    void mouseClicked(int);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateShape(const QString &name);

    QString m_normal;
    QString m_hover;
    QString m_pressed;
    QPixmap m_shape;
    bool m_hovered = false;
    bool m_isPressed = false;
};
