// What a recording search asks for: which channels (one per window) or which
// single window, which time range and which kind of recording. The search
// tabs send it to the playback page wrapped in a QVariant.
#pragma once

#include "TreeNodeData.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

struct RecordSearchCond
{
    enum Kind { PerChannel = 0, SingleWindow = 1 };
    enum { CardSize = 128 };

    qint32 searchKind = PerChannel;
    QList<TreeNodeData> channels;   // PerChannel: entry n goes to window n
    qint32 windowIndex = 0;         // SingleWindow: the receiving window
    qint32 deviceId = 0;
    qint32 channel = 0;             // counted from 1
    quint32 beginTime = 0;          // seconds since 1970-01-01 00:00 UTC
    quint32 endTime = 0;
    qint32 flagA = 0;
    qint32 flagB = 0;
    qint32 reserved = 0;
    qint32 recordType = 0;
    char cardNumber[CardSize] = {};
    qint32 cardExtra = 0;
    qint32 ruleIndex = 0;

    // Bounded copy: at most CardSize - 1 bytes of the local 8-bit text.
    void setCardNumber(const QString &card);
    QString cardText() const;
    // The type sent with the search: 1 -> 3, 3 -> 2, 5 -> 1, else 0 (all);
    // 5 (card) whenever a card number is set.
    int searchType() const;

    QVariant toVariant() const;
    // A variant of another type gives the all-zero record.
    static RecordSearchCond fromVariant(const QVariant &v);
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(RecordSearchCond)
