#pragma once

#include "TvWallRecords.h"

#include <QLabel>
#include <QList>

class DrawVirtScreen;
class QGridLayout;

// The drawn TV wall: the wall's screen grid with one pickable box per
// virtual screen, placed by its edges (1/8192 of the wall).
class TvWallDrawVirtScreenWidget : public QLabel
{
    Q_OBJECT
public:
    explicit TvWallDrawVirtScreenWidget(QWidget *parent = nullptr);

    void showTvWall(TvWallRecord wall);
    void clearTvWall();
    void setCurrentScreen(const QString &screenId);
    void setScreenTaskCount(const QString &screenId, int count);
    void layoutScreens();

    const QList<DrawVirtScreen *> &screens() const { return m_screens; }

signals:
    void signalCurrentScreen(const QString &vscreenId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onSlotCurrentVirtualScreen(const QString &vscreenId);
    void deleteScreens();

    QList<DrawVirtScreen *> m_screens;
    int m_rows = 1;
    int m_cols = 1;
    QGridLayout *m_layout;
};
