#include "DesignedLooksProgram.h"

#include <QtTest>

// The windows' frames keep their designed colours and pictures in each
// picture skin, embedded and detached.
class tst_DesignedLooksPictureSkins : public DesignedLooksProgram
{
    Q_OBJECT
public:
    tst_DesignedLooksPictureSkins()
        : DesignedLooksProgram({frameInPictureSkinLooks})
    {
    }
};

QTEST_MAIN(tst_DesignedLooksPictureSkins)
#include "tst_DesignedLooksPictureSkins.moc"
