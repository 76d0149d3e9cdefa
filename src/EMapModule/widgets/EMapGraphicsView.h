#ifndef EMAPGRAPHICSVIEW_H
#define EMAPGRAPHICSVIEW_H

#include "KeptMapFrames.h"
#include "MapDBInfo.h"
#include "MapPictureCache.h"
#include "MessageDispatcher.h"

#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <QPoint>

#include <functional>

class Compass;
class EMapEditWidget;
class EMapGraphicsScene;
class MapPictureItem;
class MapPictureReadAhead;
class OverView;
class PushButton;
class QGraphicsPixmapItem;
class QLabel;
class QPushButton;
class QSlider;
class VideoDisplayWidget;
class jtMoveItem;

// Shows one map with its hot zones and placed channels; moves between maps,
// zooms and pans, edits maps through the store, follows alarms of placed
// channels and previews a channel's live video.
class EMapGraphicsView : public QGraphicsView, public MessageDispatcher
{
    Q_OBJECT
public:
    explicit EMapGraphicsView(QWidget *parent = nullptr);
    ~EMapGraphicsView() override;

    bool isMapNull() const { return m_mapNull; }
    void setPanEnabled(bool on) { m_panEnabled = on; }
    void setEditMode(bool on);
    void clearSelection();
    void dispatchMessage(void *notice) override;

    // Runs the editor dialog modally; tests answer it instead (true: accepted).
    using EditorRunner = std::function<bool(EMapEditWidget &)>;
    static void setEditorRunner(EditorRunner runner);
    // Off, every frame is drawn item by item (tests compare the two).
    static void setFramesKept(bool on);
    // Frames painted from a kept frame so far.
    int keptFramesPainted() const { return m_keptFramesPainted; }

    MapDBInfo currentMap() const { return m_map; }
    EMapGraphicsScene *mapScene() const { return m_scene; }
    QSlider *zoomSlider() const { return m_slider; }
    QPushButton *addMapButton() const { return m_addMap; }
    Compass *compass() const { return m_compass; }
    OverView *overview() const { return m_overview; }
    QLabel *thumbnail() const { return m_thumbnail; }
    PushButton *plusButton() const { return m_plus; }
    PushButton *minusButton() const { return m_minus; }
    // The preview's dialog, null until the first preview.
    VideoDisplayWidget *videoDialog() const { return m_video; }
    MapPictureItem *pictureItem() const { return m_pictureItem; }
    MapPictureReadAhead *readAhead() const { return m_readAhead; }
    // The channel the last preview asked the dialog to play.
    QPoint lastPreview() const { return m_lastPreview; }
    // The zoom step's anchor: a wheel step keeps the scene point under the
    // cursor in place, other steps the view's centre.
    void zoomAt(int value, const QPoint &anchor);

signals:
    void signalMapIsNull(bool b = true);
    void signalEmapChanged();

public slots:
    void setHighLightDevice(int devId, int chanId);
    void onSlotResetMap();
    void slotZoom(int value);
    void onSlotAddMainMap();
    void onSlotModMap();
    void onSlotDelMap();
    void onSlotDelDevice();
    void onSlotAddHotzone();
    void onSlotModHotzone();
    void onSlotDelHotzone();
    void onSlotGotoMap();
    void onSlotShowMapDetail(int mapid);
    void onSlotPreviewChannel(int devid, int chanid);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadMap(int mapId, int parentCondition, bool destroy);
    bool setMapPicture(const QString &path);
    void showPicture(const MapPicture &picture);
    void onPictureRead(const QString &path, const MapPicture &picture);
    void onThumbnailRead(const QString &path, const QImage &thumbnail);
    int queryMap(int mapId, int parentCondition, MapDBInfo *out);
    void updateOverviewFrame();
    void scrollByDirection(int direction);
    void scrollToRatio(double x, double y);
    void setControlsVisible(bool visible);
    void fitPicture();
    void placeAddMapButton();
    bool runEditor(EMapEditWidget &editor);
    int ask(const QString &text, int buttons);
    void handleAlarm(int deviceId, int channel);
    void highlightIcon(jtMoveItem *icon);
    void runPendingAlarm();
    void onDeviceChange(int deviceId, int mode);
    QGraphicsItem *selectedOfKind(int kind) const;
    QPixmap thumbnailOf(const QString &url);
    bool frameMayBeKept(const QRegion &exposed) const;
    void addFrameLook(FrameLook &look) const;
    void keepFrame(const KeptMapFrames::LookOfNow &lookOfNow);
    void keepThumbnail(const QString &key, const QPixmap &thumbnail);

    MapDBInfo m_map;
    bool m_mapNull = false;
    QSize m_pictureSize;
    MapPictureItem *m_pictureItem = nullptr;
    double m_prevZoom = 0;
    bool m_pressed = false;
    bool m_pressedOnItem = false;
    bool m_panEnabled = true;
    QPoint m_pressPos;
    QPoint m_scrollAtPress;
    QPoint m_zoomAnchor;
    bool m_wheelAnchor = false;
    EMapGraphicsScene *m_scene = nullptr;
    Compass *m_compass = nullptr;
    OverView *m_overview = nullptr;
    QSlider *m_slider = nullptr;
    PushButton *m_minus = nullptr;
    PushButton *m_plus = nullptr;
    QLabel *m_thumbnail = nullptr;
    QPushButton *m_addMap = nullptr;
    VideoDisplayWidget *m_video = nullptr;
    QPoint m_lastPreview;
    bool m_hasPendingAlarm = false;
    QPoint m_pendingAlarm;  // device, channel
    QHash<QString, QPixmap> m_thumbnails;
    QString m_thumbnailUrl;  // the parent picture read on the thread for the thumbnail
    MapPictureCache m_pictures;
    MapPictureReadAhead *m_readAhead = nullptr;
    KeptMapFrames m_frames;
    int m_keptFramesPainted = 0;
};

#endif
