#pragma once

#include "LogicMdl.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// One request or direct call the back end received, for tests and demos.
struct SimLogEntry
{
    enum Kind { Request, DirectCall };

    Kind kind = Request;
    qint64 clockMs = 0;     // the back end's clock when it arrived
    int code = 0;           // request code
    int flag = 0;           // send flag of the request
    LogicMessage message;   // copy of the request record (pointers are not followed)
    QString call;           // name of the direct call
    QString deviceId;       // device id text of the direct call
    QStringList args;       // further arguments of the direct call, as text
};
