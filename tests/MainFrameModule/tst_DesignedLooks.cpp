/*
 * Builds one test row for each designed widget and checks how it paints. initTestCase() sets the
 * style and skin, then joins the rows of all areas in m_rows; the data function hands out their
 * indexes, and the test makes, shows and checks the widget behind each one.
 */
#include "DesignedLooks.h"

#include "ApplicationLook.h"
#include "Theme.h"
#include "VmsResources.h"

#include <QApplication>
#include <QtTest>

// Each widget paints the colours, pictures and sizes it is designed with, in
// the default skin and under the application's style sheet.
class tst_DesignedLooks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintsAsDesigned_data();
    void paintsAsDesigned();

private:
    DesignedLookRows m_rows;
};

void tst_DesignedLooks::initTestCase()
{
    initResources();
    QVERIFY(ApplicationLook::apply());
    Theme::instance()->setSkin(QStringLiteral(":/skin/skin_1"));
    for (const DesignedLookRows &area :
         {shellLooks(), resourceLooks(), tvWallAndPlanLooks(), eventLooks(), faceLooks(), visitorAndAdminLooks(),
          frameAndTabLooks(), homeCaptionLooks(), visitorDeskRoomLooks(), spinBoxLooks(),
          visitorNarrowWindowLooks(), taskTableNarrowWindowLooks(), faceMatchNarrowWindowLooks(),
          subStationUserLooks(), skinVeilLooks(), adminLooks(), opaqueWindowLooks()})
        m_rows += area;
}

void tst_DesignedLooks::paintsAsDesigned_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_rows.size(); ++i)
        QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
}

void tst_DesignedLooks::paintsAsDesigned()
{
    QFETCH(int, row);
    // The reference stays valid because m_rows no longer changes after initTestCase().
    const DesignedLook &look = m_rows.at(row);
    std::unique_ptr<QWidget> w = look.make();
    QVERIFY(w);
    w->show();
    // The widget is checked only once it is on screen and its pending layout and paint events are
    // handled.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    // The check returns a description of the fault, empty when the widget paints as designed.
    const QString fault = look.check(w.get());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_DesignedLooks)
#include "tst_DesignedLooks.moc"
