#include "DecodingTree.h"

#include "CDevManager.h"
#include "DecodeText.h"
#include "DecoderFamily.h"
#include "DecoderReplyBuffers.h"
#include "NvdDataManager.h"

#include <QIcon>
#include <QMimeData>

namespace {

const int DragRole = Qt::UserRole + 1;

QTreeWidgetItem *outputItem(QTreeWidgetItem *decoder, const QString &text, const QByteArray &drag, bool usable)
{
    auto *item = new QTreeWidgetItem(decoder, {text});
    item->setIcon(0, QIcon(QStringLiteral(":/deviceTree/channel")));
    item->setData(0, DragRole, drag);
    if (!usable)
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsDragEnabled));
    return item;
}

} // namespace

DecodingTree::DecodingTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setFixedWidth(200);
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    connect(NvdDataManager::instance(), &NvdDataManager::signalRefreshMonitorInfo, this, &DecodingTree::rebuild);
    rebuild();
}

QByteArray DecodingTree::dragText(const QTreeWidgetItem *item)
{
    return item ? item->data(0, DragRole).toByteArray() : QByteArray();
}

void DecodingTree::rebuild()
{
    clear();
    const QMap<int, DeviceDBInfo> devices = CDevManager::instance()->getAllDevices();
    for (const DeviceDBInfo &d : devices) {
        const DecoderFamily::Family family = DecoderFamily::of(d);
        if (family == DecoderFamily::Other)
            continue;
        auto *decoder = new QTreeWidgetItem(this, {d.name});
        decoder->setIcon(0, QIcon(QStringLiteral(":/deviceTree/device_dvr")));
        decoder->setData(0, DragRole, DecodeText::decoder(d.deviceId, d.name.toLocal8Bit()));
        if (family == DecoderFamily::Kq5514) {
            for (int n = 1; n <= d.videoOutNum; ++n)
                outputItem(decoder, QStringLiteral("%1_%2").arg(d.name).arg(n), DecodeText::numberedOutput(d.deviceId, n),
                           true);
            continue;
        }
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
    expandAll();
}

QStringList DecodingTree::mimeTypes() const
{
    return {QLatin1String(DecodeText::mimeType())};
}

QMimeData *DecodingTree::mimeData(const QList<QTreeWidgetItem *> items) const
{
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QLatin1String(DecodeText::mimeType()), dragText(items.first()));
    return data;
}
