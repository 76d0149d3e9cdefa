// The answers a back end under test delivered through its callback, kept in
// the order they came (the callback runs on the back end's worker).
#pragma once

#include "LogicMdl.h"

#include <QList>
#include <QMutex>

class SimAnswerInbox
{
public:
    static void onAnswer(const LogicMessage *m, int)
    {
        LogicMessage copy;
        LogicMessage::copy(copy, *m);
        QMutexLocker lock(&mutex());
        answers() << copy;
    }
    static QList<LogicMessage> take()
    {
        QMutexLocker lock(&mutex());
        QList<LogicMessage> out = answers();
        answers().clear();
        return out;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QList<LogicMessage> &answers()
    {
        static QList<LogicMessage> list;
        return list;
    }
};
