// The rows of the local list as a table model the view reads on demand: a
// compact list of the found files, whose cells are made only for the rows
// shown. Emptying swaps the rows out in one step and frees them over later
// turns (unless a search's thread takes them to free), so a list of a
// million files empties at once.
#pragma once

#include "LocalFileList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

class QTimer;

class LocalFileModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IndexColumn, TimeColumn, TypeColumn, ChannelColumn, NameColumn, SizeColumn, ColumnCount };
    // Blocks of rows freed per turn of the event loop after emptying.
    enum { FreeBlocks = 8 };

    // The shown name of a device's channel (from 1); empty when unknown.
    using ChannelName = std::function<QString(int deviceId, int channel)>;

    explicit LocalFileModel(QObject *parent = nullptr);
    ~LocalFileModel() override;

    void setHeaders(const QStringList &headers);
    // The words of the type column.
    void setTypeNames(const QString &video, const QString &picture);
    void setChannelName(ChannelName name);
    void append(const LocalFileList &rows);
    void clear();
    // Rows still to be freed after emptying.
    bool isFreeing() const { return !m_discarded.empty(); }
    // Those rows, for another thread to free instead.
    std::vector<LocalFileList> takeDiscarded();
    // Empty for a row or column outside the table.
    QString text(int row, int column) const;
    QString path(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void freeBlocks();
    QString channelText(int row) const;

    QStringList m_headers;
    QString m_video;
    QString m_picture;
    ChannelName m_channelName;
    // Asked once a channel while the rows stay: a search lists one channel.
    mutable QHash<qint64, QString> m_channelNames;
    LocalFileList m_rows;
    std::vector<LocalFileList> m_discarded;
    QTimer *m_freer = nullptr;
};
