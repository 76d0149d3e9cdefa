#pragma once

#include "TvWallRecords.h"

#include <QLabel>

// One virtual screen of the drawn TV wall: a box that can be picked and
// shows a number (the task count of the screen).
class DrawVirtScreen : public QLabel
{
    Q_OBJECT
public:
    DrawVirtScreen(const VirtualScreenRecord &screen, QWidget *parent);

    const VirtualScreenRecord &screen() const { return m_screen; }
    QString screenId() const;
    bool isSelected() const { return m_selected; }
    int number() const { return m_number; }

    void selectIfScreen(const QString &screenId);
    void setCountIfScreen(const QString &screenId, int count);

signals:
    void signalCurrentScreen(const QString &vscreenId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_selected = false;
    int m_number = 0;
    VirtualScreenRecord m_screen;
};
