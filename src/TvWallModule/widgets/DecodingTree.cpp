/*
 * Lists decoders and their outputs as tree items and stores in each item the text a drag will
 * carry. rebuild is the one place that fills the tree: it runs once at construction and again on
 * each cache signal, taking the devices from CDevManager and the reported outputs from
 * NvdDataManager. Clicks and drags then work from the stored text alone, through dragText.
 */
#include "DecodingTree.h"

#include "CDevManager.h"
#include "DecodeText.h"
#include "DecoderFamily.h"
#include "DecoderReplyBuffers.h"
#include "NvdDataManager.h"
#include "TvWallBridge.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QMimeData>

namespace {

const int DragRole = Qt::UserRole + 1;

QTreeWidgetItem *outputItem(QTreeWidgetItem *decoder, const QString &text, const QByteArray &drag, bool usable)
{
    auto *item = new QTreeWidgetItem(decoder, {text});
    item->setIcon(0, QIcon(QStringLiteral(":/deviceTree/channel")));
    item->setData(0, DragRole, drag);
    // An unusable output stays in the list but can be neither picked nor dragged.
    if (!usable)
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsDragEnabled));
    return item;
}

} // namespace

DecodingTree::DecodingTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_position(new QCheckBox(tr("node position"), this))
    , m_line(new QLabel(this))
{
    setFixedWidth(200);
    setHeaderHidden(true);
    setFocusPolicy(Qt::NoFocus);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // The padding leaves room for the box and the line above the items.
    setStyleSheet(QStringLiteral(
        "QTreeView{ padding-top:30px;background-color:white;border:1px solid #bbbbbb; }"
        "QTreeView::item:hover{ background-color:rgb(229,229,229); }"
        "QTreeView::item:selected{ background-color:rgb(225,255,225); }"
        "QCheckBox::indicator{ image:url(:/common/checkbox); }"
        "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"));
    m_position->move(25, 5);
    m_line->setStyleSheet(QStringLiteral("QLabel{ background-color:#bbbbbb; }"));
    // One pixel high at y 26, so within the 30 pixels of top padding; resizeEvent keeps it as wide
    // as the tree.
    m_line->setGeometry(0, 26, width(), 1);
    // clicked, unlike toggled, stays silent when code calls setChecked, so setting the box that
    // way sends no requests.
    connect(m_position, &QCheckBox::clicked, this, &DecodingTree::onSlotPositionNodeFunc);
    connect(this, &QTreeWidget::itemClicked, this, &DecodingTree::onItemClicked);
    connect(NvdDataManager::instance(), &NvdDataManager::signalRefreshMonitorInfo, this, &DecodingTree::rebuild);
    connect(NvdDataManager::instance(), &NvdDataManager::signalRefreshNodeInfo, this, &DecodingTree::rebuild);
    rebuild();
}

void DecodingTree::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    m_line->resize(width(), 1);
}

void DecodingTree::onSlotPositionNodeFunc(bool show)
{
    QList<NvdDataManager::Entry> lists;
    // Id 0 asks for all decoders, where rebuild asks for one at a time.
    NvdDataManager::instance()->getMonitorInfo(lists, 0);
    TvWallBridge *bridge = TvWallBridge::instance();
    for (const NvdDataManager::Entry &e : lists) {
        const DecoderOutputBuffer *outputs = e->outputs();
        for (int i = 0; outputs && i < outputs->usedOutputs(); ++i)
            bridge->positionDecoderNode(show ? 1 : 2, QString::fromUtf8(outputs->outputs[i].outputIdText()),
                                        QString::number(e->deviceId()), reinterpret_cast<intptr_t>(this), 0);
    }
}

void DecodingTree::onItemClicked(QTreeWidgetItem *item)
{
    DecodeText::Parsed parsed;
    // Decoder items and numbered outputs parse to other kinds, so a click on them emits nothing.
    if (item && DecodeText::parse(dragText(item), &parsed) && parsed.kind == DecodeText::NamedOutput)
        emit signalSelectScreen(parsed.deviceId, QString::fromUtf8(parsed.middle));
}

QByteArray DecodingTree::dragText(const QTreeWidgetItem *item)
{
    return item ? item->data(0, DragRole).toByteArray() : QByteArray();
}

void DecodingTree::rebuild()
{
    // Deletes the old items, so no item pointer may be kept across a rebuild.
    clear();
    const QMap<int, DeviceDBInfo> devices = CDevManager::instance()->getAllDevices();
    for (const DeviceDBInfo &d : devices) {
        const DecoderFamily::Family family = DecoderFamily::of(d);
        if (family == DecoderFamily::Other)
            continue;
        auto *decoder = new QTreeWidgetItem(this, {d.name});
        decoder->setIcon(0, QIcon(QStringLiteral(":/deviceTree/device_dvr")));
        // A decoder item carries a text as well, but WallDropRule refuses that kind on a cell.
        decoder->setData(0, DragRole, DecodeText::decoder(d.deviceId, d.name.toLocal8Bit()));
        if (family == DecoderFamily::Kq5514) {
            // These outputs need no report from the decoder: videoOutNum 4 gives names ending in
            // _1 to _4, all usable.
            for (int n = 1; n <= d.videoOutNum; ++n)
                outputItem(decoder, QStringLiteral("%1_%2").arg(d.name).arg(n), DecodeText::numberedOutput(d.deviceId, n),
                           true);
            continue;
        }
        // This family's outputs come from the cache, so a decoder that has not reported yet stands
        // without children until a signal rebuilds the tree.
        QList<NvdDataManager::Entry> lists;
        NvdDataManager::instance()->getMonitorInfo(lists, d.deviceId);
        for (const NvdDataManager::Entry &e : lists) {
            const DecoderOutputBuffer *outputs = e->outputs();
            if (!outputs)
                continue;
            for (int i = 0; i < outputs->usedOutputs(); ++i) {
                const DecoderOutputEntry &o = outputs->outputs[i];
                outputItem(decoder, o.nameText(), DecodeText::namedOutput(d.deviceId, o.outputIdText()),
                           o.state != DecoderOutputEntry::Unusable);
            }
        }
    }
    // New items start collapsed, so the tree is opened after each rebuild.
    expandAll();
}

QStringList DecodingTree::mimeTypes() const
{
    return {QLatin1String(DecodeText::mimeType())};
}

QMimeData *DecodingTree::mimeData(const QList<QTreeWidgetItem *> items) const
{
    // Given null, Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // Only the first item is carried, as a drop binds one output to one cell.
    data->setData(QLatin1String(DecodeText::mimeType()), dragText(items.first()));
    return data;
}
