// A painted tab button: picture over text, an optional close cross, a
// selected look, a click on press, and drag-out asking for its page to be
// detached.
#pragma once

#include <QPixmap>
#include <functional>
#include <QPoint>
#include <QToolButton>

class QPushButton;

class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    ToolButton(const QString &picName, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void showCloseButton();
    void setDragOutEnabled(bool enabled = true) { m_dragOut = enabled; }
    bool isDragOutEnabled() const { return m_dragOut; }
    QPushButton *closeButton() const { return m_close; }

    // A release this far from the press counts as dragging the tab out.
    static bool isDragOutDistance(const QPoint &pressed, const QPoint &released, const QSize &size);

    // Starts the drag; returns when it ended. Replaceable so tests need no
    // window system drag.
    using DragRunner = std::function<void(ToolButton *button)>;
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

signals:
    void closeButtonClicked();
    void dragOut();

protected slots:
    void close_buttonClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void finishPress(const QPoint &globalPos);
    void runDrag();

    QPixmap m_pixmap;
    QPushButton *m_close = nullptr;
    bool m_dragOut = false;
    bool m_selected = false;
    bool m_pressed = false;
    QPoint m_pressPos;
    QPoint m_pressGlobal;
    DragRunner m_dragRunner;
};
