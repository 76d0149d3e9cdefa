#pragma once

#include <QString>

// What the sub-station table and the wizard's test line say about a login
// state or result.
class SlaveStateText
{
public:
    // The table's state column: "OnLine", the login failures, else "OffLine".
    static QString tableText(int state);
    // The wizard's status line after a test login that did not succeed.
    static QString failureText(int result);
};
