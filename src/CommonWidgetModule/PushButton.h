#pragma once

#include <QPushButton>

// Picture button: paints its base picture, the same name with "_hover" while
// hovered and "_pressed" while pressed (falling back to the base picture),
// optionally with its text over it. The keyboard never activates it.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    enum State { Normal = 0, Hovered = 1, Pressed = 2 };
    // The text is centred between this left inset (room for a picture's
    // sign) and the right edge.
    enum { TextInset = 14 };

    explicit PushButton(QWidget *parent = nullptr);

    void setPicName(const QString &name);
    QString picName() const { return m_picName; }
    void setTextVisible(bool visible);
    bool isTextVisible() const { return m_textVisible; }
    void setUseMask(bool useMask);
    void resetState();
    void setTextAlignment(int flags);
    int state() const { return m_state; }

    // Picture shown for a base name in a state; a missing state picture
    // falls back to the base picture, and a disabled button always shows it.
    static QString pictureFor(const QString &base, int state, bool enabled);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_state = Normal;
    QString m_picName;
    bool m_pressPending = false;
    bool m_textVisible = false;
    int m_textAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool m_useMask = false;
};
