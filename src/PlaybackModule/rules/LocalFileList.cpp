/*
 * Stores file rows in blocks held by shared pointers, with the names of a block back to back in
 * one UTF-8 buffer. Appending a file parses its name once for video, channel and time, then writes
 * a row into the last block if this list alone holds it, else into a new one. The getters go
 * through find, which turns a row number into a block and an index with the help of m_starts.
 * m_blocks, m_starts and m_size must change together, or find reads the wrong row.
 */
#include "LocalFileList.h"

#include "LocalMediaFile.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

// A name of more bytes is no file name and would not fit a row.
const int kLongestName = std::numeric_limits<quint16>::max();
// Folders one block can name.
const int kBlockFolders = std::numeric_limits<quint8>::max() + 1;

QString baseOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// Packs the parts as decimal digits, so numeric order is time order: 2024-03-05 14:07:09 becomes
// 20240305140709. An invalid time gives 0, which timeText shows as empty text.
qint64 packedTime(const QDateTime &t)
{
    if (!t.isValid())
        return 0;
    const QDate d = t.date();
    const QTime c = t.time();
    return ((((qint64(d.year()) * 100 + d.month()) * 100 + d.day()) * 100 + c.hour()) * 100 + c.minute()) * 100
           + c.second();
}

} // namespace

LocalFileList::Block &LocalFileList::writableBlock(const QString &folder, int *folderIndex)
{
    // A use count above one means that another list, or this list a second time, reads the block.
    // Writing to it would change rows behind their back, so a new block is started instead.
    if (!m_blocks.empty() && m_blocks.back().use_count() == 1 && m_blocks.back()->rows.size() < BlockRows) {
        Block &last = *m_blocks.back();
        // Rows of one folder come together: its piece is the last one named.
        if (!last.folders.empty() && last.folders.back() == folder) {
            *folderIndex = int(last.folders.size()) - 1;
            return last;
        }
        // Row::folder is a quint8, so a block can name folders 0 to 255 only; a further folder
        // opens a new block.
        if (int(last.folders.size()) < kBlockFolders) {
            last.folders.push_back(folder);
            *folderIndex = int(last.folders.size()) - 1;
            return last;
        }
    }
    auto block = std::make_shared<Block>();
    block->folders.push_back(folder);
    block->rows.reserve(BlockRows);
    // The new block begins at the present row count. The caller must add a row to it at once, as a
    // block without rows would share its start with the next one.
    m_starts.push_back(m_size);
    m_blocks.push_back(std::move(block));
    *folderIndex = 0;
    return *m_blocks.back();
}

bool LocalFileList::append(const QString &folder, const QString &name, qint64 bytes)
{
    const QByteArray utf8 = name.toUtf8();
    // The byte limit is what Row::nameSize can hold, and it is checked on the UTF-8 form, not on
    // the number of characters. The check comes before writableBlock so that a refused name leaves
    // no empty block.
    if (utf8.isEmpty() || utf8.size() > kLongestName || m_size == std::numeric_limits<int>::max())
        return false;
    int folderIndex = 0;
    Block &block = writableBlock(folder, &folderIndex);
    const QString base = baseOf(name);
    Row row{};
    // The offset is the buffer's size before the name is added below.
    row.nameAt = quint32(block.names.size());
    row.nameSize = quint16(utf8.size());
    row.folder = quint8(folderIndex);
    row.video = LocalMediaFile::isVideo(name);
    int deviceId = 0, channel = 0;
    // Without a channel in the name the row keeps deviceId 0, which channel() reads as none.
    if (LocalMediaFile::fileChannel(base, &deviceId, &channel)) {
        row.deviceId = deviceId;
        row.channel = channel;
    }
    row.nameTime = packedTime(LocalMediaFile::nameTime(base));
    row.bytes = bytes;
    block.names += utf8;
    block.rows.push_back(row);
    ++m_size;
    return true;
}

bool LocalFileList::appendPath(const QString &path, qint64 bytes)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return append(QString(), path, bytes);
    // For "/a.dav" the slash is at 0, and qMax keeps it as the root folder "/" instead of an empty
    // one.
    return append(path.left(qMax(slash, 1)), path.mid(slash + 1), bytes);
}

void LocalFileList::append(const LocalFileList &other)
{
    // The loop below pushes into m_blocks while reading the other list's blocks, so with the list
    // itself it would never reach the end. The copy shares the blocks and costs no rows.
    if (&other == this) {
        const LocalFileList copy = other;
        append(copy);
        return;
    }
    for (size_t i = 0; i < other.m_blocks.size(); ++i) {
        const int rows = int(other.m_blocks[i]->rows.size());
        // Empty blocks are left out to keep m_starts strictly rising, and a block whose rows would
        // overflow the int count is not taken.
        if (rows == 0 || m_size > std::numeric_limits<int>::max() - rows)
            continue;
        m_starts.push_back(m_size);
        m_blocks.push_back(other.m_blocks[i]);
        m_size += rows;
    }
}

void LocalFileList::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
}

bool LocalFileList::releaseBlock()
{
    if (m_blocks.empty())
        return false;
    // The last block's first row equals the number of rows before it. Other lists that share the
    // block keep it alive.
    m_size = m_starts.back();
    m_blocks.pop_back();
    m_starts.pop_back();
    return true;
}

const LocalFileList::Row *LocalFileList::find(int row, const Block **block) const
{
    if (row < 0 || row >= m_size)
        return nullptr;
    // upper_bound gives the first block that starts after the row, so the one before it holds the
    // row. With starts 0 and 4096, row 5000 lies in the second block at index 904. The range check
    // above ensures there is such a block.
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), row) - 1;
    const size_t i = size_t(it - m_starts.begin());
    *block = m_blocks[i].get();
    return &(*block)->rows[size_t(row - *it)];
}

QString LocalFileList::fileName(int row) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    return r ? QString::fromUtf8(block->names.constData() + r->nameAt, r->nameSize) : QString();
}

QString LocalFileList::path(int row) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    if (!r)
        return QString();
    const QString &folder = block->folders[r->folder];
    const QString name = QString::fromUtf8(block->names.constData() + r->nameAt, r->nameSize);
    if (folder.isEmpty())
        return name;
    // The root already ends in a slash, so none is added to it.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString LocalFileList::baseName(int row) const
{
    return baseOf(fileName(row));
}

bool LocalFileList::isVideo(int row) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    return r && r->video;
}

qint64 LocalFileList::bytes(int row) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    return r ? r->bytes : 0;
}

bool LocalFileList::channel(int row, int *deviceId, int *channel) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    if (!r || r->deviceId <= 0)
        return false;
    // Either output may be null when the caller does not need it.
    if (deviceId)
        *deviceId = r->deviceId;
    if (channel)
        *channel = r->channel;
    return true;
}

qint64 LocalFileList::nameTime(int row) const
{
    const Block *block = nullptr;
    const Row *r = find(row, &block);
    return r ? r->nameTime : 0;
}

QString LocalFileList::timeText(qint64 nameTime)
{
    if (nameTime <= 0)
        return QString();
    // Fourteen digits: a name's year has four.
    const QString d = QString::number(nameTime).rightJustified(14, QLatin1Char('0'));
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.left(4), d.mid(4, 2), d.mid(6, 2), d.mid(8, 2), d.mid(10, 2), d.mid(12, 2));
}
