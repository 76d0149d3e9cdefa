// The column of window labels beside the time-line rows (window1 to
// window36). A click selects the window; dragging with a button held shows
// the name of the channel bound to the window under the pointer.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

class LeftWindowWidget : public QWidget
{
    Q_OBJECT
public:
    enum { Width = 93 };
    // The channel name of a window (from 1); empty when it has none.
    using WindowNamer = std::function<QString(int window)>;

    explicit LeftWindowWidget(QWidget *parent = nullptr);
    ~LeftWindowWidget() override;

    void setWindowNamer(WindowNamer namer) { m_namer = std::move(namer); }
    int selectedRow() const { return m_selected; }
    QLabel *tip() const { return m_tip; }
    // The tip's text for a window.
    QString tipText(int window) const;

signals:
    void rowSelected(int row);

public slots:
    void setSelectedRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_selected = -1;
    QLabel *m_tip = nullptr;
    WindowNamer m_namer;
};
