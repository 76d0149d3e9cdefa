#include "jtMoveItem.h"

#include "EMapGraphicsScene.h"
#include "FrameLook.h"
#include "LabelWidth.h"
#include "MapItemKeys.h"
#include "RotateWidget.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"
#include "WidgetTools.h"

#include <QCache>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QTransform>

namespace {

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

// Labels drawn once outlive their icons: a switch back to a map of a
// thousand icons draws their labels from here, not anew. Bounded in kilobytes.
QCache<QString, QPixmap> &keptLabels()
{
    static QCache<QString, QPixmap> labels(16 * 1024);
    return labels;
}

// Making a label's picture shapes its text, some ten microseconds: a map of
// thousands of icons shown zoomed out for the first time would hold its
// first frame that long. A frame makes pictures for a few milliseconds;
// the labels left follow in the frames that come next, at once.
struct LabelBudget
{
    QElapsedTimer since;  // the start of the frames sharing the budget
    qint64 spentNs = 0;
    bool refreshQueued = false;
};

const qint64 kLabelBudgetNs = 6000000;
// Frames further apart than this (ms) share no budget.
const qint64 kLabelBudgetWindowMs = 100;

int g_labelsPutOff = 0;

LabelBudget &labelBudget()
{
    static LabelBudget budget;
    if (!budget.since.isValid() || budget.since.elapsed() > kLabelBudgetWindowMs) {
        budget.since.start();
        budget.spentNs = 0;
        budget.refreshQueued = false;
    }
    return budget;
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
    m_rect = QRectF(-2, -2, LabelWidth::of(label) + m_shown.width() + 4, m_shown.height() + 4);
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
    m_rect = QRectF(-2, -2, LabelWidth::of(m_name) + m_shown.width() + 4, m_shown.height() + 4);
}

void jtMoveItem::setHighLightFlag(bool on)
{
    m_labelColor = on ? QColor(QStringLiteral("#ff0000")) : QColor(Qt::black);
    m_face = QPixmap();
    setSelected(on);
    update();
}

QRectF jtMoveItem::boundingRect() const { return m_rect; }

int jtMoveItem::labelsPutOff() { return g_labelsPutOff; }

void jtMoveItem::addLook(FrameLook &look) const
{
    look.add(m_shown);
    look.add(m_labelColor.rgba());
    look.add(m_name);
}

void jtMoveItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Drawn smaller than its size, the label comes from a picture of it made
    // once: its letters are not drawn anew at every zoom step for every icon
    // on a map zoomed out. The view leaves the painter's state to the items:
    // an icon zoomed out and not selected, the common case of a thousand in
    // a frame, changes nothing of it; the others save and restore it.
    const bool small = option->levelOfDetailFromTransform(painter->worldTransform()) < 1;
    if (small && !isSelected()) {
        drawSmall(painter);
        return;
    }
    painter->save();
    if (small) {
        drawSmall(painter);
    } else {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawPixmap(int(m_rect.x()), int(m_rect.y()), m_shown);
        drawLabel(painter);
    }
    if (isSelected()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::green, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_rect);
    }
    painter->restore();
}

void jtMoveItem::drawSmall(QPainter *painter)
{
    if (m_face.isNull()) {
        LabelBudget &budget = labelBudget();
        if (budget.spentNs < kLabelBudgetNs) {
            QElapsedTimer making;
            making.start();
            m_face = keptLabel(painter->font(), &m_faceAt);
            budget.spentNs += making.nsecsElapsed();
        } else {
            ++g_labelsPutOff;
            if (!budget.refreshQueued && scene()) {
                budget.refreshQueued = true;
                QTimer::singleShot(0, scene(), [shown = scene()] {
                    LabelBudget &next = labelBudget();
                    next.since.start();
                    next.spentNs = 0;
                    next.refreshQueued = false;
                    for (QGraphicsView *view : shown->views())
                        view->viewport()->update();
                });
            }
        }
    }
    // Edges smoothed when the label was made; scaled without it, both
    // pictures take the painter's quick path.
    const bool smoothed = painter->testRenderHint(QPainter::Antialiasing);
    if (smoothed)
        painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawPixmap(int(m_rect.x()), int(m_rect.y()), m_shown);
    painter->drawPixmap(m_faceAt, m_face);
    if (smoothed)
        painter->setRenderHint(QPainter::Antialiasing);
}

QPixmap jtMoveItem::keptLabel(const QFont &font, QPoint *at) const
{
    // The label's line, as far as it lies inside the icon.
    const QFontMetrics metrics(font);
    const QPoint baseline(int(m_rect.x()) + m_shown.width(), int(m_rect.y()) + m_shown.height() / 2);
    const QRect line(baseline.x(), baseline.y() - metrics.ascent(), int(m_rect.right()) - baseline.x() + 1,
                     metrics.height() + 1);
    const QRect area = line.intersected(m_rect.toAlignedRect());
    *at = area.topLeft();
    if (area.isEmpty())
        return QPixmap();
    const QString key = m_name + QLatin1Char('|') + QString::number(m_labelColor.rgba()) + QLatin1Char('|')
                        + QString::number(area.width()) + QLatin1Char('x') + QString::number(area.height())
                        + QLatin1Char('|') + QString::number(baseline.y() - area.top()) + QLatin1Char('|')
                        + font.key();
    if (const QPixmap *kept = keptLabels().object(key))
        return *kept;
    QPixmap made(area.size());
    made.fill(Qt::transparent);
    QPainter label(&made);
    label.setFont(font);
    label.setRenderHint(QPainter::Antialiasing);
    label.translate(-area.topLeft());
    drawLabel(&label);
    label.end();
    keptLabels().insert(key, new QPixmap(made), qMax(1, area.width() * area.height() * 4 / 1024));
    return made;
}

void jtMoveItem::drawLabel(QPainter *painter) const
{
    painter->setBrush(m_labelColor);
    painter->setPen(m_labelColor);
    painter->drawText(int(m_rect.x()) + m_shown.width(), int(m_rect.y()) + m_shown.height() / 2, m_name);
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
    const QList<QGraphicsView *> views = scene() ? scene()->views() : QList<QGraphicsView *>();
    WidgetTools::MoveBesideCursor(dialog, screenPos, WidgetTools::ClickGap, views.isEmpty() ? nullptr : views.first());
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
