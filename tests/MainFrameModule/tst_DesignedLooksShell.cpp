#include "DesignedLooksProgram.h"

#include <QtTest>

// The shell's widgets, the windows' frames and tab bars, the windows over
// the skin picture and those with a shadow of their own paint the colours,
// pictures and sizes they are designed with, in the default skin and under
// the application's style sheet.
class tst_DesignedLooksShell : public DesignedLooksProgram
{
    Q_OBJECT
public:
    tst_DesignedLooksShell()
        : DesignedLooksProgram({shellLooks, homeCaptionLooks, frameAndTabLooks, skinVeilLooks, opaqueWindowLooks})
    {
    }
};

QTEST_MAIN(tst_DesignedLooksShell)
#include "tst_DesignedLooksShell.moc"
