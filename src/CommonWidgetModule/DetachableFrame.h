#ifndef DETACHABLEFRAME_H
#define DETACHABLEFRAME_H

#include "DropShadowWidget.h"
#include "IDetachablePage.h"

#include <QColor>

class PushButton;
class QLabel;
class QVBoxLayout;

// The frame of a top window the main window embeds as a page or shows
// detached: embedded it is bare content; detached it gains a 40-pixel title
// band with its icon and title and Return, Max and Close at the top right,
// and can be dragged and maximised. It carries its own page contract.
// Each window says what the frame paints behind its content (Painting).
class DetachableFrame : public DropShadowWidget, public IDetachablePage
{
    Q_OBJECT
public:
    // What is painted behind the content: the ground over the whole window
    // (none when invalid), an inner area `inset` pixels in from every edge,
    // and, detached with the built-in skin, the title band in `band` (the
    // theme colour when invalid) and a strip in the five rows under it (none
    // when invalid); with a custom skin the skin picture instead of both.
    // White alone unless a window says.
    struct Painting
    {
        QColor ground = Qt::white;
        int inset = 0;
        QColor inner;
        QColor strip;
        QColor band;
        // The band and strip, or the skin picture, embedded too.
        bool bandEmbedded = false;

        // White with the grey strip under the band.
        static Painting whiteWithStrip() { return {Qt::white, 0, QColor(), frameGrey(), QColor()}; }
        // A 5-pixel grey frame round white, the grey strip under the band.
        static Painting framed() { return {frameGrey(), 5, Qt::white, frameGrey(), QColor()}; }
        // Nothing but the band: the content paints the rest.
        static Painting bandOnly() { return {QColor(), 0, QColor(), QColor(), QColor()}; }

        Painting withBand(const QColor &colour) const
        {
            Painting p = *this;
            p.band = colour;
            return p;
        }
        Painting alsoEmbedded() const
        {
            Painting p = *this;
            p.bandEmbedded = true;
            return p;
        }

    private:
        static QColor frameGrey() { return QColor(QStringLiteral("#dde0e0")); }
    };

    DetachableFrame(QWidget *parent, const QString &iconPath, int titleWidth);

    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override { return m_detached; }
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;

    bool isMaximised() const { return m_maximised; }
    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }
    QLabel *titleLabel() const { return m_title; }

signals:
    void closeWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool defaultSkin);

protected:
    // The frame's only child in its layout.
    void setContent(QWidget *content);
    void setPainting(const Painting &painting);
    // Space round the content on every side, below the title band while detached.
    void setContentMargin(int margin);
    void setTitleText(const QString &title);
    void updateTitleBar();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void leaveMaximised();
    void translateButtons();

    bool m_detached = false;
    bool m_maximised = false;
    Painting m_painting;
    int m_margin = 0;
    QVBoxLayout *m_outer = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    PushButton *m_close = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_return = nullptr;
};

#endif
