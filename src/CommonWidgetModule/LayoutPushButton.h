#ifndef LAYOUTPUSHBUTTON_H
#define LAYOUTPUSHBUTTON_H

#include <QPushButton>

// A painted tab button: a base picture with its "_hover" and "_pressed"
// forms, an overlay picture (shown while checked for a checkable button)
// and an optional centred text. Used by the event and visitor pages.
class LayoutPushButton : public QPushButton
{
    Q_OBJECT
public:
    enum HoverState { Normal = 0, Hovered = 1, Pressed = 2 };
    enum OverlayAlignment { AlignCentre = Qt::AlignCenter, AlignTop = Qt::AlignTop, AlignBottom = Qt::AlignBottom };

    explicit LayoutPushButton(QWidget *parent = nullptr);

    void setPixmaps(const QString &base, const QString &overlay);
    void setBasePixmap(const QString &base);
    void setOverlayPixmap(const QString &overlay);
    void setButtonText(const QString &text);
    void setCheckedState(bool showOverlay);
    void setUseMask(bool on) { m_useMask = on; }
    void setPlainPaint(bool on) { m_plainPaint = on; update(); }

    int hoverState() const { return m_hoverState; }
    bool showsOverlay() const { return m_showOverlay; }
    bool showsText() const { return m_showText; }
    int overlayAlignment() const { return m_overlayAlignment; }

signals:
    void checkedStatus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The state's form of a picture, or the picture itself when it has none.
    static QPixmap statePicture(const QString &name, int state);

    QString m_base;
    QString m_overlay;
    int m_hoverState = Normal;
    int m_overlayAlignment = AlignCentre;
    bool m_pressed = false;
    bool m_showText = false;
    bool m_showOverlay = false;
    bool m_useMask = false;
    bool m_plainPaint = false;
};

#endif
