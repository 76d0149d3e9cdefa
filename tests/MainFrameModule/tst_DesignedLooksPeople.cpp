#include "DesignedLooksProgram.h"

#include <QtTest>

// The widgets of the face, visitor and administration pages paint the
// colours, pictures and sizes they are designed with, in the default skin
// and under the application's style sheet.
class tst_DesignedLooksPeople : public DesignedLooksProgram
{
    Q_OBJECT
public:
    tst_DesignedLooksPeople()
        : DesignedLooksProgram({faceLooks, faceMatchNarrowWindowLooks, visitorAndAdminLooks, visitorDeskRoomLooks,
                                visitorNarrowWindowLooks, subStationUserLooks, adminLooks})
    {
    }
};

QTEST_MAIN(tst_DesignedLooksPeople)
#include "tst_DesignedLooksPeople.moc"
