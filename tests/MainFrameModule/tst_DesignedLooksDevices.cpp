#include "DesignedLooksProgram.h"

#include <QtTest>

// The widgets of the device, TV-wall, plan and event pages and the number,
// date and time boxes of every area paint the colours, pictures and sizes
// they are designed with, in the default skin and under the application's
// style sheet.
class tst_DesignedLooksDevices : public DesignedLooksProgram
{
    Q_OBJECT
public:
    tst_DesignedLooksDevices()
        : DesignedLooksProgram({resourceLooks, tvWallAndPlanLooks, taskTableNarrowWindowLooks, eventLooks,
                                spinBoxLooks})
    {
    }
};

QTEST_MAIN(tst_DesignedLooksDevices)
#include "tst_DesignedLooksDevices.moc"
