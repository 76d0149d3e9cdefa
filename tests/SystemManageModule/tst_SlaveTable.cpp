#include "CheckBox.h"
#include "SlaveFixture.h"
#include "SlaveTable.h"
#include "SlaveUi.h"

#include "LogicMdlCodes.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

class tst_SlaveTable : public QObject
{
    Q_OBJECT
private slots:
    void rebuildShowsCurrentStates();
    void stateTexts_data();
    void stateTexts();
    void deleteTakesCheckedRowsAfterOneQuestion_data();
    void deleteTakesCheckedRowsAfterOneQuestion();
    void rowDeleteReportsAFailedStore();
    void contractAttachesAndDetaches();
};

void tst_SlaveTable::rebuildShowsCurrentStates()
{
    SlaveFixture f;
    const int a = f.add(QStringLiteral("a"));
    const int b = f.add(QStringLiteral("b"));
    deliverNotice(f.manager, LogicCode::LoginDevice, a, 1);
    deliverNotice(f.manager, LogicCode::LoginDevice, b, -9998);
    SlaveTable table(&f.manager);
    QVERIFY(f.manager.isLoginTimerActive());
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"));
    QCOMPARE(table.item(1, SlaveTable::StateColumn)->text(), QStringLiteral("Offline/Wrong passwd"));
    // A sub-station stored later: the rebuilt table keeps the others' states.
    f.add(QStringLiteral("c"));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"));
    QCOMPARE(table.item(2, SlaveTable::StateColumn)->text(), QStringLiteral("OffLine"));
}

void tst_SlaveTable::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("online") << 1 << "OnLine";
    QTest::newRow("logged out") << -1 << "OffLine";
    QTest::newRow("time-out") << -9997 << "Offline/Timeout";
    QTest::newRow("back end time-out") << -9930 << "Offline/Timeout";
    QTest::newRow("locked") << -9996 << "Offline/Device is locked";
    QTest::newRow("black-listed") << -9995 << "Offline/Join the blacklist";
    QTest::newRow("busy") << -9994 << "Offline/System busy";
}

void tst_SlaveTable::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    SlaveFixture f;
    const int id = f.add(QStringLiteral("a"));
    SlaveTable table(&f.manager);
    deliverNotice(f.manager, LogicCode::LoginDevice, id, 1);
    deliverNotice(f.manager, LogicCode::LoginDevice, id, state);
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), text);
}

void tst_SlaveTable::deleteTakesCheckedRowsAfterOneQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << int(ZMessageBox::Yes) << 1;
    QTest::newRow("no") << int(ZMessageBox::No) << 3;
}

void tst_SlaveTable::deleteTakesCheckedRowsAfterOneQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    QStringList asked;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        asked << text;
        return answer;
    });
    SlaveFixture f;
    f.add(QStringLiteral("a"));
    const int b = f.add(QStringLiteral("b"));
    f.add(QStringLiteral("c"));
    SlaveUi page(&f.manager);
    page.deleteButton()->click();   // nothing checked: no question
    QVERIFY(asked.isEmpty());
    for (int row : {0, 2})
        qobject_cast<CheckBox *>(page.table()->cellWidget(row, SlaveTable::CheckColumn))->setCheckState(Qt::Checked);
    page.deleteButton()->click();
    ZMessageBox::setAnswerHook(nullptr);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(page.table()->rowCount(), left);
    QCOMPARE(f.ids().size(), left);
    if (left == 1)
        QCOMPARE(f.ids(), QList<int>{b});
}

void tst_SlaveTable::rowDeleteReportsAFailedStore()
{
    QStringList shown;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        shown << text;
        return int(ZMessageBox::Ok);
    });
    SlaveFixture f;
    const int id = f.add(QStringLiteral("a"), {QStringLiteral("alice")});
    SlaveTable table(&f.manager);
    f.store->failWrites = true;
    f.backEnd->calls.clear();
    table.onDeleteSlave(id);
    ZMessageBox::setAnswerHook(nullptr);
    QCOMPARE(shown, QStringList{QStringLiteral("The sub-station could not be deleted.")});
    QCOMPARE(table.rowCount(), 1);
    QVERIFY(f.backEnd->calls.isEmpty());
}

void tst_SlaveTable::contractAttachesAndDetaches()
{
    SlaveFixture f;
    SlaveUi page(&f.manager);
    IDetachablePage &contract = page;
    QVERIFY(!contract.isDetached());
    contract.detachFromMainWindow();
    QVERIFY(contract.isDetached());
    int returned = 0, closed = 0;
    contract.connectButtons([&] { ++returned; }, [&] { ++closed; });
    page.returnToParentSlot();
    page.closeClicked();
    QCOMPARE(returned, 1);
    QCOMPARE(closed, 1);
    contract.attachToMainWindow();
    QVERIFY(!contract.isDetached());
}

QTEST_MAIN(tst_SlaveTable)
#include "tst_SlaveTable.moc"
