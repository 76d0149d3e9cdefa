/*
 * Turns a recording search into the forms its users need: a bounded card text, one search type
 * number and a QVariant.
 */
#include "RecordSearchCond.h"

#include <cstring>

void RecordSearchCond::setCardNumber(const QString &card)
{
    // Clearing first removes the tail of a longer earlier number and keeps the text terminated: of
    // 200 bytes 127 are copied and the last one stays 0.
    std::memset(cardNumber, 0, sizeof cardNumber);
    const QByteArray bytes = card.toLocal8Bit();
    std::memcpy(cardNumber, bytes.constData(), size_t(qMin(bytes.size(), int(CardSize) - 1)));
}

QString RecordSearchCond::cardText() const
{
    return QString::fromLocal8Bit(cardNumber, int(qstrnlen(cardNumber, sizeof cardNumber)));
}

int RecordSearchCond::searchType() const
{
    // A card number outranks the record type: type 3 gives 2 alone, but 5 with a card.
    if (cardNumber[0] != 0)
        return 5;
    switch (recordType) {
    case 1: return 3;   // alarm
    case 3: return 2;   // motion
    case 5: return 1;   // external alarm
    default: return 0;  // all
    }
}

QVariant RecordSearchCond::toVariant() const
{
    return QVariant::fromValue(*this);
}

RecordSearchCond RecordSearchCond::fromVariant(const QVariant &v)
{
    return v.userType() == qMetaTypeId<RecordSearchCond>() ? v.value<RecordSearchCond>()
                                                           : RecordSearchCond();
}

void RecordSearchCond::registerMetaTypes()
{
    qRegisterMetaType<RecordSearchCond>("RecordSearchCond");
    qRegisterMetaType<RecordSearchCond>("RecordSearchCond&");
}
