/*
 * Applies the application's style and skin once, collects the rows of all areas, then runs one
 * test per row that builds, shows and checks a widget.
 */
#include "DesignedLooksProgram.h"

#include "ApplicationLook.h"
#include "Theme.h"
#include "VmsResources.h"

#include <QCoreApplication>
#include <QtTest>

DesignedLooksProgram::DesignedLooksProgram(std::initializer_list<Area> areas)
    : m_areas(areas)
{
}

void DesignedLooksProgram::initTestCase()
{
    initResources();
    // A failure here makes Qt Test skip every row.
    QVERIFY(ApplicationLook::apply());
    Theme::instance()->setSkin(QStringLiteral(":/skin/skin_1"));
    for (Area area : m_areas)
        m_rows += area();
}

void DesignedLooksProgram::paintsAsDesigned_data()
{
    // The table carries only an index: 2 fetches m_rows.at(2).
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_rows.size(); ++i)
        QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
}

void DesignedLooksProgram::paintsAsDesigned()
{
    QFETCH(int, row);
    const DesignedLook &look = m_rows.at(row);
    std::unique_ptr<QWidget> w = look.make();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    // Empty means a pass; other text becomes the failure message.
    const QString fault = look.check(w.get());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
