#ifndef DESIGNEDLOOKSPROGRAM_H
#define DESIGNEDLOOKSPROGRAM_H

#include "DesignedLooks.h"

#include <QObject>

#include <initializer_list>
#include <vector>

// A looks program (tst_DesignedLooks*.cpp), a few areas each so that none
// nears its time limit: each widget of the areas' rows paints the colours,
// pictures and sizes it is designed with, in the default skin and under the
// application's style sheet.
class DesignedLooksProgram : public QObject
{
    Q_OBJECT
public:
    using Area = DesignedLookRows (*)();
    explicit DesignedLooksProgram(std::initializer_list<Area> areas);

private slots:
    void initTestCase();
    void paintsAsDesigned_data();
    void paintsAsDesigned();

private:
    const std::vector<Area> m_areas;
    DesignedLookRows m_rows;
};

#endif
