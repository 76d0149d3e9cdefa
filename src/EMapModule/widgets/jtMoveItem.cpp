#include "jtMoveItem.h"

#include "EMapGraphicsScene.h"
#include "MapItemKeys.h"
#include "RotateWidget.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

namespace {

int textWidth(const QString &text)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(text);
}

// Marks the scene's items as in use while it lives.
struct SceneUse
{
    explicit SceneUse(QGraphicsScene *scene) : scene(qobject_cast<EMapGraphicsScene *>(scene))
    {
        if (this->scene)
            this->scene->beginUse();
    }
    ~SceneUse()
    {
        if (scene)
            scene->endUse();
    }
    QPointer<EMapGraphicsScene> scene;
};

// The camera picture with its shorter side 32 pixels, turned by the angle.
// Made once per angle and shared by every icon showing it: a map with a
// thousand icons scales and turns the picture a few times, not a thousand.
QPixmap iconPicture(double angle)
{
    const QString unturnedKey = QStringLiteral("emap-channel-icon");
    QPixmap unturned;
    if (!QPixmapCache::find(unturnedKey, &unturned)) {
        const QPixmap picture(QStringLiteral(":/emap/c2"));
        if (picture.isNull())
            return picture;
        unturned = picture.width() > picture.height() ? picture.scaledToHeight(32, Qt::SmoothTransformation)
                                                       : picture.scaledToWidth(32, Qt::SmoothTransformation);
        QPixmapCache::insert(unturnedKey, unturned);
    }
    if (angle == 0)
        return unturned;
    const QString key = unturnedKey + QLatin1Char('@') + QString::number(angle, 'g', 12);
    QPixmap turned;
    if (!QPixmapCache::find(key, &turned)) {
        turned = unturned.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
        QPixmapCache::insert(key, turned);
    }
    return turned;
}

}  // namespace

jtMoveItem::jtMoveItem(const QString &label, QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setData(MapItemKeys::Label, label);
    m_shown = iconPicture(0);
    if (m_shown.isNull()) {
        m_rect = QRectF(-2, -2, 104, 104);
        return;
    }
    m_labelWidth = textWidth(label);
    m_rect = QRectF(-2, -2, m_labelWidth + m_shown.width() + 4, m_shown.height() + 4);
}

bool jtMoveItem::setDeviceInfo(const MapDevDBInfo &dev)
{
    takeStoredRecord(dev);
    return SqlEMapDatabase::instance()->addMapDevice(m_dev);
}

void jtMoveItem::takeStoredRecord(const MapDevDBInfo &dev)
{
    m_dev = dev;
    m_name = Utf8Text::read(dev.name);
    // Measuring a label shapes its text: a map of a thousand icons measures each once.
    m_nameWidth = m_name == data(MapItemKeys::Label).toString() ? m_labelWidth : textWidth(m_name);
    m_face = QPixmap();
    Utf8Text::copy(m_dev.name, m_name);
    Utf8Text::copy(m_dev.mark, Utf8Text::read(dev.mark));
}

void jtMoveItem::setDevicePos(double x, double y)
{
    m_dev.posx = x;
    m_dev.posy = y;
    SqlEMapDatabase::instance()->updateMapDevice(m_dev);
}

void jtMoveItem::setRotate(double angle, bool save)
{
    if (!m_shown.isNull())
        m_shown = iconPicture(angle);
    updateBoundingRect();
    if (save) {
        m_dev.angle = angle;
        SqlEMapDatabase::instance()->updateMapDevice(m_dev);
    }
    emit refreshSceneXYWH(0, 0, 0, 0);
}

void jtMoveItem::updateBoundingRect()
{
    if (m_shown.isNull())
        return;
    prepareGeometryChange();
    m_face = QPixmap();
    m_rect = QRectF(-2, -2, m_nameWidth + m_shown.width() + 4, m_shown.height() + 4);
}

void jtMoveItem::setHighLightFlag(bool on)
{
    m_labelColor = on ? QColor(QStringLiteral("#ff0000")) : QColor(Qt::black);
    m_face = QPixmap();
    setSelected(on);
    update();
}

QRectF jtMoveItem::boundingRect() const { return m_rect; }

void jtMoveItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn smaller than its size, the icon comes from a picture of it made
    // once: the label's letters are not drawn anew at every zoom step for
    // every icon on a map zoomed out.
    if (option->levelOfDetailFromTransform(painter->worldTransform()) < 1) {
        if (m_face.isNull()) {
            m_face = QPixmap(m_rect.size().toSize());
            m_face.fill(Qt::transparent);
            QPainter face(&m_face);
            face.setFont(painter->font());
            face.setRenderHint(QPainter::Antialiasing);
            face.translate(-m_rect.topLeft());
            drawFace(&face);
        }
        // Edges smoothed when the face was made; scaled without it, the
        // picture takes the painter's quick path.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawPixmap(m_rect.topLeft(), m_face);
        painter->setRenderHint(QPainter::Antialiasing);
    } else {
        drawFace(painter);
    }
    if (isSelected()) {
        painter->setPen(QPen(Qt::green, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_rect);
    }
}

void jtMoveItem::drawFace(QPainter *painter) const
{
    const int x = int(m_rect.x());
    const int y = int(m_rect.y());
    painter->drawPixmap(x, y, m_shown);
    painter->setBrush(m_labelColor);
    painter->setPen(m_labelColor);
    painter->drawText(x + m_shown.width(), y + m_shown.height() / 2, m_name);
}

QWidget *jtMoveItem::rotateDialog() const { return qobject_cast<QWidget *>(m_rotate); }

void jtMoveItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QAction *chosen = nullptr;
    {
        // The alarm jump waits while the menu is open: it would delete this item.
        SceneUse use(scene());
        QMenu menu;
        QAction *rotate = menu.addAction(QIcon(QStringLiteral(":/emap/rotate")), tr("Rotate"));
        chosen = menu.exec(event->screenPos());
        if (chosen != rotate)
            chosen = nullptr;
    }
    if (chosen)
        openRotateDialog(event->screenPos());
}

void jtMoveItem::openRotateDialog(const QPoint &screenPos)
{
    if (rotateDialog())
        return;
    auto *dialog = new RotateWidget;
    m_rotate = dialog;
    dialog->move(screenPos);
    dialog->setValue(int(m_dev.angle));
    connect(dialog, &RotateWidget::signalValueChanged, this, [this](int v) { setRotate(v, false); });
    connect(dialog, &RotateWidget::signalNotSave, this, [this] { setRotate(m_dev.angle, false); });
    connect(dialog, &RotateWidget::signalSave, this, [this](int a) { setRotate(a, true); });
    // The items stay while the dialog is open; it goes with the item.
    if (auto *s = qobject_cast<EMapGraphicsScene *>(scene())) {
        s->beginUse();
        connect(dialog, &QObject::destroyed, s, &EMapGraphicsScene::endUse);
    }
    connect(this, &QObject::destroyed, dialog, &QWidget::deleteLater);
    connect(dialog, &QObject::destroyed, this, [this] { m_rotate = nullptr; });
    dialog->show();
}

void jtMoveItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsObject::hoverEnterEvent(event);
    setCursor(Qt::PointingHandCursor);
}

void jtMoveItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsObject::hoverLeaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

void jtMoveItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mousePressEvent(event);
    emit resetAllItemStatus();
    setSelected(true);
}

void jtMoveItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseMoveEvent(event);
    emit refreshScene();
}

void jtMoveItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) { QGraphicsObject::mouseReleaseEvent(event); }

void jtMoveItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit showChanVideo(data(MapItemKeys::Second).toInt(), data(MapItemKeys::Channel).toInt());
        setHighLightFlag(false);
    }
}
