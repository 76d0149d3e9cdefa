// The editor's binding table: names, intervals and row selection.
#include "PlanViewTable.h"
#include "SpinBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtTest>

namespace {

// Drives the editor's binding table as a user would, by typing into its spin boxes, clicking their
// arrows and changing its window count, and reads back names, intervals and signals. The helper
// here builds one stored binding, and a fixture supplies a visible table whose channel names are
// easy to predict. Windows are numbered from 1, while rows and the interval list start at 0, so
// window 3 is row 2.
ChannelBindDBInfo bindOf(int window, int device, int channel, int playTime)
{
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = device;
    b.waynum = channel;
    b.playTime = playTime;
    return b;
}

struct TableFixture
{
    TableFixture()
    {
        // Names are made from the numbers: channel 1 of device 7 is "A-7", channel 3 is "C-7". An
        // expected text thus shows both the channel and the order.
        table.setChannelNamer([](int device, int channel) {
            return QStringLiteral("%1-%2").arg(QChar('A' + channel - 1)).arg(device);
        });
        table.resize(600, 150);
        table.show();
    }
    PlanViewTable table;
};

} // namespace

class tst_PlanViewTable : public QObject
{
    Q_OBJECT
private slots:
    void namesLastToFirst();
    void intervalLimits_data();
    void intervalLimits();
    void arrowClickSelectsWindow();
    void rowsAddedAgainShowWhatIsStored();
    void screenAndDeviceFilters();
};

void tst_PlanViewTable::namesLastToFirst()
{
    TableFixture f;
    // Bindings loaded together are listed from last to first, whereas one added later goes to the
    // end, so channel 4 follows as "D-7" instead of leading.
    f.table.initTable({{1, {bindOf(1, 7, 1, 30), bindOf(1, 7, 2, 30), bindOf(1, 7, 3, 30)}}});
    QCOMPARE(f.table.bindingText(1), QStringLiteral("C-7,B-7,A-7"));
    QCOMPARE(f.table.getIntervals().first(), 30);
    f.table.addBindingText(1, 7, 4);
    QCOMPARE(f.table.bindingText(1), QStringLiteral("C-7,B-7,A-7,D-7"));
    f.table.addBindingText(2, 8, 1);
    QCOMPARE(f.table.bindingText(2), QStringLiteral("A-8"));
    f.table.addBindingText(5, 8, 1); // beyond the rows: nothing
    QCOMPARE(f.table.rowCount(), 4);
    // Window 0 stands for the whole table here: the texts of windows 1 and 2 are both gone
    // afterwards.
    f.table.clearBindingText(0);
    QVERIFY(f.table.bindingText(1).isEmpty());
    QVERIFY(f.table.bindingText(2).isEmpty());
}

void tst_PlanViewTable::intervalLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    // A lone 3 is below the range, so the box falls back to the 20 it held before.
    QTest::newRow("below 5") << "3" << 20;
    QTest::newRow("lowest") << "5" << 5;
    QTest::newRow("highest") << "99" << 99;
    // The box takes "15" and refuses the third digit because 150 would exceed 99, which leaves 15
    // and not 99.
    QTest::newRow("above 99") << "150" << 15;
}

void tst_PlanViewTable::intervalLimits()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    TableFixture f;
    QSignalSpy changed(&f.table, &PlanViewTable::intervalChanged);
    QSpinBox *box = f.table.spinBoxAt(2)->box();
    QLineEdit *edit = box->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Typing alone may leave text that is not yet a value; this makes the box settle it without
    // Enter or a loss of focus.
    box->interpretText();
    QCOMPARE(box->value(), value);
    QCOMPARE(f.table.getIntervals().at(1), value);
    // Ending at 20 is no change, so no signal is demanded. Otherwise the box may report after
    // single keystrokes, 9 and then 99, and so the last signal is the one compared.
    if (value != 20) {
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toInt(), 2);
        QCOMPARE(changed.last().at(1).toInt(), value);
    }
}

void tst_PlanViewTable::arrowClickSelectsWindow()
{
    TableFixture f;
    QSignalSpy selected(&f.table, &PlanViewTable::selectCurIndex);
    QSpinBox *box = f.table.spinBoxAt(3)->box();
    QStyleOptionSpinBox opt;
    opt.initFrom(box);
    opt.subControls = QStyle::SC_SpinBoxUp;
    const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, up.center());
    // The click on the arrow selects window 3 but does not step the value, which would otherwise
    // be above 20.
    QCOMPARE(box->value(), 20);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).toInt(), 3);
    QCOMPARE(f.table.currentWindow(), 3);
    QCOMPARE(f.table.currentRow(), 2);
}

void tst_PlanViewTable::rowsAddedAgainShowWhatIsStored()
{
    TableFixture f;
    f.table.spinBoxAt(4)->setValue(45);
    // Shrinking drops rows 2 to 4 together with the 45 set in the last one; the row that returns
    // starts again at 20.
    f.table.setWindowCount(1);
    QCOMPARE(f.table.rowCount(), 1);
    f.table.setWindowCount(4);
    QCOMPARE(f.table.spinBoxAt(4)->value(), 20);
    QCOMPARE(f.table.getIntervals(), QList<int>({20, 20, 20, 20}));
}

void tst_PlanViewTable::screenAndDeviceFilters()
{
    TableFixture f;
    ChannelBindDBInfo a = bindOf(1, 7, 1, 30);
    a.screenId = 1;
    ChannelBindDBInfo b = bindOf(1, 8, 2, 40);
    b.screenId = 2;
    f.table.initTable({{1, {a, b}}});
    QCOMPARE(f.table.bindingText(1), QStringLiteral("B-8,A-7"));
    f.table.showScreenBindings(2);
    QCOMPARE(f.table.bindingText(1), QStringLiteral("B-8"));
    QCOMPARE(f.table.getIntervals().first(), 40);
    f.table.removeDeviceBindings(8);
    // The screen is shown again after the removal so that text and interval are rebuilt; with
    // device 8 gone, screen 2 has no binding left and the interval returns to 20.
    f.table.showScreenBindings(2);
    QVERIFY(f.table.bindingText(1).isEmpty());
    QCOMPARE(f.table.getIntervals().first(), 20);
}

QTEST_MAIN(tst_PlanViewTable)
#include "tst_PlanViewTable.moc"
