#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// Base of the pop-up dialogs: frameless, a painted shadow frame, a white body,
// a light-blue title strip with a centred title and a close button that emits
// signalClose before the dialog closes. Without a compositing window manager
// the shadowed look falls back to the flat one (no black frame). It opens
// centred over the window it belongs to: its parent's, or for a pop-up made
// without a parent the window the operator is working in.
class ShadowPop : public QDialog
{
    Q_OBJECT

public:
    explicit ShadowPop(QWidget *parent = nullptr, bool shadow = true);
    ~ShadowPop() override;

    void setTitleText(const QString &text);
    // The layout in use: the shadowed one only when it was asked for and
    // translucent windows work on this desktop.
    bool hasShadow() const { return m_shadow; }
    void setVisible(bool visible) override;

signals:
    void signalClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTitle();

    bool m_shadow;
    QPixmap m_shadowPixmap;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};
