// The found local files, compact: a row is a few integers and its name in
// UTF-8; the folder of a row is shared by every row of it; the time in the
// name and the size are plain numbers. The texts a table shows are made when
// asked, so a list of a million files holds no string per row. Rows sit in
// blocks that copies of the list share: handing a slice of rows on, or
// appending one to a longer list, copies no row.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class LocalFileList
{
public:
    // Rows a block holds before the next one starts.
    enum { BlockRows = 4096 };

    // Adds the file `name` of `folder` (absolute, without a trailing '/'
    // unless it is the root). False, and nothing added, for an empty name or
    // one longer than a file name can be.
    bool append(const QString &folder, const QString &name, qint64 bytes);
    // Adds a file by its path.
    bool appendPath(const QString &path, qint64 bytes);
    // Adds the rows of another list after these; its blocks are shared.
    void append(const LocalFileList &other);

    // Empties the list but keeps its room: nothing of it is freed unless
    // this list alone held a block.
    void clear();

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Frees the last block of rows; false when there was none. Lets a long
    // list be freed a little at a time.
    bool releaseBlock();

    // Out of range: empty, 0 or false.
    QString path(int row) const;
    QString fileName(int row) const;
    // The name without its last suffix.
    QString baseName(int row) const;
    bool isVideo(int row) const;
    qint64 bytes(int row) const;
    // Device and channel (from 1) of the name; false when the name has none.
    bool channel(int row, int *deviceId, int *channel) const;
    // The time in the name as yyyyMMddhhmmss digits; 0 when it has none.
    qint64 nameTime(int row) const;
    // That time shown as "yyyy-MM-dd hh:mm:ss"; empty when there is none.
    static QString timeText(qint64 nameTime);

private:
    struct Row
    {
        quint32 nameAt;
        quint16 nameSize;
        quint8 folder;
        bool video;
        qint32 deviceId;
        qint32 channel;
        qint64 nameTime;
        qint64 bytes;
    };
    struct Block
    {
        std::vector<QString> folders;
        QByteArray names;
        std::vector<Row> rows;
    };
    // The block a row lies in and the row within it; null out of range.
    const Row *find(int row, const Block **block) const;
    Block &writableBlock(const QString &folder, int *folderIndex);

    std::vector<std::shared_ptr<Block>> m_blocks;
    // The first row of each block.
    std::vector<int> m_starts;
    int m_size = 0;
};
