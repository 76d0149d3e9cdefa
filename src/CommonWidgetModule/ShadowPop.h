#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QLabel;
class QPushButton;

// Base of the pop-up dialogs: frameless, a painted shadow frame, a white body,
// a light-blue title strip with a centred title and a close button that emits
// signalClose before the dialog closes. Without a compositing window manager
// the shadowed look falls back to the flat one (no black frame). It opens
// centred over the window it belongs to: its parent's, or for a pop-up made
// without a parent its host's, the widget that opens it.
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
    // A pop-up made without a parent opens over this widget's window; with
    // neither, over the active window.
    void setHost(QWidget *host) { m_host = host; }
    void setVisible(bool visible) override;
    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void signalClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Places the title and the close button, on every resize and new title;
    // a pop-up with a title band of its own places them on it.
    virtual void placeTitleBar();

private:
    bool m_shadow;
    QPointer<QWidget> m_host;
    QPixmap m_shadowPixmap;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};
