#pragma once

#include "TvWallWindowRecords.h"

#include <QRect>
#include <QWidget>

class DecoderNoticeView;
class QPushButton;
struct TvWallScene;

// A free (roaming) decoder window drawn over a virtual screen of a wall with
// a master decoder. It can be dragged, switched to full screen and back,
// closed and filled with dropped channels; it tells its virtual screen about
// every change, and the virtual screen sends the window requests.
class FreeOpenWidget : public QWidget
{
    Q_OBJECT
public:
    enum { ButtonZone = 20, EdgeMargin = 20, FirstWindowId = 1024 };

    explicit FreeOpenWidget(QWidget *screen);

    void setScreen(int master, int wallId, const QString &screenId);
    void setNumber(int n) { m_number = n; }
    int number() const { return m_number; }
    void setWindowId(int id) { m_windowId = id; }
    int windowId() const { return m_windowId; }
    const TvWallWindowInfo &windowInfo() const { return m_info; }
    // Only a record numbered as this window (decoder id + 1) is taken.
    bool addSource(const TvWallWindowInfo &one);
    void clearSources();
    // The sources of the scene window with this window's id.
    void loadFromScene(const TvWallScene &scene);
    void saveNormalGeometry(const QRect &r) { m_normal = r; }
    QRect normalGeometry() const { return m_normal; }
    bool isFullScreen() const { return m_fullScreen; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString text() const { return m_text; }
    void updateText();

public slots:
    void onSlotFullScreenFunc();
    void onSlotCloseFunc();
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);

signals:
    void signalSelected();
    void signalFullScreen();
    void signalNormalScreen();
    void signalDeleteWind();
    void signalMoveWindow();
    void signalUpdateScene();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void sendSources();

    int m_windowId = 0;
    int m_number = 0;
    int m_master = 0;
    int m_wallId = 0;
    QString m_screenId;
    TvWallWindowInfo m_info;
    QString m_text;
    QPushButton *m_full = nullptr;
    QPushButton *m_close = nullptr;
    QRect m_normal;
    bool m_fullScreen = false;
    bool m_dragging = false;
    QPoint m_offset;
    bool m_selected = false;
};
