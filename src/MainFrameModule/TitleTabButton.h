#ifndef TITLETABBUTTON_H
#define TITLETABBUTTON_H

#include <QPoint>
#include <QString>
#include <QToolButton>

class QPushButton;

// A page tab of the title bar: picture over text, a selected look, a close
// cross, a click already on the press, and drag-out: a tab released (or
// dropped) more than half its size away from where it was pressed asks for
// its page to be detached.
class TitleTabButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TitleTabButton(const QString &picture, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void showCloseButton();
    bool hasCloseButton() const;
    void setDragOutEnabled(bool enabled) { m_dragOutEnabled = enabled; }
    bool isDragOutEnabled() const { return m_dragOutEnabled; }
    QPushButton *closeButton() const { return m_close; }

    // True when a release at screenPos counts as dragging the tab out.
    bool isDragOutDistance(const QPoint &screenPos) const;

signals:
    void closeButtonClicked();
    void dragOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishPress(const QPoint &screenPos);
    // The text's colour for the selected state and the skin.
    void applyTextColour();

    QPushButton *m_close = nullptr;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_dragOutEnabled = false;
    QPoint m_pressScreenPos;
    QString m_textColour;
};

#endif
