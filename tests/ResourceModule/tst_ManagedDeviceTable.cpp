// The managed device table as a model and view: the operation icons painted
// in the last column do what the row buttons did, ticks and order follow
// their devices, and the login answers of one burst repaint once.
#include "ResourceTestSupport.h"
#include "LogicMdlCodes.h"

#include "DeviceOperationDelegate.h"
#include "ManageDeviceTable.h"
#include "ManagedDeviceModel.h"
#include "PageRegistry.h"
#include "RemoteConfigDialog.h"
#include "ZHeaderView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Asks for the default Qt::DisplayRole, so the tests compare the text a user reads in the view.
QString cell(const ManagedDeviceModel *rows, int row, int column)
{
    return rows->index(row, column).data().toString();
}

// The point is in viewport coordinates, as visualRect() gives them, so clicks built on it must go
// to table.viewport(). The table has to be shown and laid out first, or the cell has no usable
// rectangle.
QPoint iconCentre(const ManageDeviceTable &table, int row, int operation)
{
    const QRect cellRect = table.visualRect(table.devices()->index(row, table.devices()->operationColumn()));
    return table.operations()->iconRect(cellRect, DeviceOperationDelegate::Operation(operation)).center();
}

} // namespace

// Each slot creates its ResourceFixture before the table. Locals are destroyed in reverse order,
// so the table goes while the directory it displays still exists.
class tst_ManagedDeviceTable : public QObject
{
    Q_OBJECT

private slots:
    // Every row describes one click on one icon for device 7. The outcome is one of deleted, kept,
    // modify, remote or node dialog, and the messages must match exactly, so an extra box fails
    // the row too.
    void operationsDoWhatTheRowButtonsDid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("editing");   // 0 nothing, 1 a view, 2 an event plan
        // Tells whether a decoder dialog is registered, not whether it should open: the offline
        // decoder row registers one and still expects only a message.
        QTest::addColumn<bool>("nodeDialog");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("outcome");

        const int del = DeviceOperationDelegate::Delete;
        const int mod = DeviceOperationDelegate::Modify;
        const int cfg = DeviceOperationDelegate::Configure;
        const QString none;
        const QString master = QStringLiteral("DCM2207-NVD");
        const int yes = ZMessageBox::Yes;
        const int no = ZMessageBox::No;
        const QStringList asked{QStringLiteral("delete it,really?")};
        const QStringList nothing;
        QTest::newRow("delete, yes") << 1 << none << false << 0 << false << del << yes << asked << "deleted";
        QTest::newRow("delete, no") << 1 << none << false << 0 << false << del << no << asked << "kept";
        QTest::newRow("delete a decoder") << 2 << master << true << 0 << false << del << yes << asked << "deleted";
        // The answer is Yes here and the device still stays, because the editing notice replaces
        // the question instead of following it.
        QTest::newRow("delete while a view is edited")
            << 1 << none << false << 1 << false << del << yes << QStringList{"Please close the Planview first!"}
            << "kept";
        QTest::newRow("modify") << 1 << none << false << 0 << false << mod << yes << nothing << "modify";
        QTest::newRow("modify while an event plan is edited")
            << 1 << none << false << 2 << false << mod << yes << QStringList{"Please close the Planevent first!"}
            << "kept";
        QTest::newRow("operate an offline encoder")
            << 1 << none << false << 0 << false << cfg << yes << QStringList{"device is offline!"} << "kept";
        QTest::newRow("operate an encoder") << 1 << none << true << 0 << false << cfg << yes << nothing << "remote";
        QTest::newRow("operate a master decoder")
            << 2 << master << true << 0 << true << cfg << yes << nothing << "node dialog";
        QTest::newRow("operate a master decoder without its dialog")
            << 2 << master << true << 0 << false << cfg << yes
            << QStringList{"Decoder configuration is not available in this version yet."} << "kept";
        // No dialog is registered, yet the expected text is not the one about missing
        // configuration. The model has to be checked before the dialog is looked up.
        QTest::newRow("operate a 5514 decoder")
            << 2 << QStringLiteral("KQ_DCM_5514_NVD") << true << 0 << false << cfg << yes
            << QStringList{"No support!"} << "kept";
        // The dialog is registered and the model is one that can be operated, so being offline is
        // the one thing left to stop it.
        QTest::newRow("operate an offline decoder")
            << 2 << master << false << 0 << true << cfg << yes << QStringList{"device is offline!"} << "kept";
    }

    void operationsDoWhatTheRowButtonsDid()
    {
        QFETCH(int, kind);
        QFETCH(QString, model);
        QFETCH(bool, online);
        QFETCH(int, editing);
        QFETCH(bool, nodeDialog);
        QFETCH(int, operation);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, outcome);

        ResourceFixture fx;
        fx.answer = answer;
        fx.addDevice(7, QStringLiteral("Dev7"), kind, 2, 1, 0, model);
        // Makes sure the device is there to begin with; otherwise a later "deleted" would prove
        // nothing.
        QVERIFY(fx.directory->getDevice(7, nullptr));
        // Without a login answer the device counts as offline, which the offline rows rely on.
        // Result 1 puts it online.
        if (online)
            fx.loginAnswer(LogicCode::LoginDevice, 7, 1);
        EditingRegistration plans;
        plans.flags->view = editing == 1;
        plans.flags->event = editing == 2;
        QList<int> nodeDialogs;
        // The callback writes to a local list through a reference, while the registry is shared by
        // the whole process, so the registration must not last into the next data row.
        if (nodeDialog)
            PageRegistry::instance().setDecoderConfigDialog([&](int id, QWidget *) { nodeDialogs << id; });

        ManageDeviceTable table;
        table.setDeviceType(kind);
        table.resize(1000, 300);
        table.show();
        // iconCentre() needs real geometry, which is there once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy modified(&table, &ManageDeviceTable::modify);
        // The configuration of an encoder is a modal dialog: it is read and closed.
        QString remoteShown;
        // A modal dialog can hold its opener in a nested event loop. Timeouts are still delivered
        // inside that loop, so this timer can read the dialog and reject it while the test itself
        // is waiting.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<RemoteConfigDialog *>(QApplication::activeModalWidget())) {
                remoteShown = dialog->shownText();
                dialog->reject();
            }
        });
        closer.start(10);
        // Drops whatever the setup reported, leaving just the messages caused by the click.
        fx.messages.clear();

        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, iconCentre(table, 0, operation));
        // The click reaches the table after the view's own handling.
        QVERIFY(fx.messages.isEmpty() && modified.isEmpty());
        // Picks the first visible sign of the expected result. An expected message takes
        // precedence, so in the "deleted" rows this wait ends at the question, possibly before the
        // device is gone.
        QTRY_VERIFY(!messages.isEmpty() ? !fx.messages.isEmpty()
                    : outcome == "modify" ? !modified.isEmpty()
                    : outcome == "remote" ? !remoteShown.isEmpty()
                    : outcome == "node dialog" ? !nodeDialogs.isEmpty()
                    : true);
        // Gives the work behind the question time to finish, and gives an unwanted second message
        // or signal the chance to show up before the comparisons.
        QTest::qWait(20);
        PageRegistry::instance().setDecoderConfigDialog(nullptr);

        QCOMPARE(fx.messages, messages);
        // The directory is asked first and the table is then measured against it, so a row left
        // behind for a deleted device fails, as does a row lost for a kept one.
        const bool kept = fx.directory->getDevice(7, nullptr);
        QCOMPARE(kept, outcome != "deleted");
        QCOMPARE(table.devices()->rowCount(), kept ? 1 : 0);
        QCOMPARE(modified.count(), outcome == "modify" ? 1 : 0);
        if (outcome == "modify")
            QCOMPARE(modified.first().at(0).toInt(), 7);
        // The text stays empty unless the timer met a dialog, so this also fails when a dialog
        // opens for any other outcome.
        QCOMPARE(remoteShown.contains(QStringLiteral("10.0.0.7")), outcome == "remote");
        QCOMPARE(nodeDialogs, outcome == "node dialog" ? QList<int>{7} : QList<int>{});
    }

    // Only the icons act; a press on one leaves the selection alone.
    void onlyTheIconsAct()
    {
        ResourceFixture fx;
        fx.answer = ZMessageBox::Yes;
        fx.addDevice(1, "A");
        ManageDeviceTable table;
        table.setDeviceType(1);
        table.resize(1000, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QPoint icon = iconCentre(table, 0, DeviceOperationDelegate::Delete);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, icon - QPoint(14, 0));   // its caption
        QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, icon);
        // An icon acts only after the click has been handled, so the absence of a message means
        // something only once the event loop has run.
        QTest::qWait(20);
        QVERIFY(fx.messages.isEmpty());
        QVERIFY(table.selectionModel()->hasSelection());   // the caption's click selected the row
        // Removes the selection left by the caption click, so that the check after the icon click
        // starts from none.
        table.clearSelection();
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, icon);
        QTRY_COMPARE(fx.messages, QStringList{"delete it,really?"});
        QVERIFY(!table.selectionModel()->hasSelection());
    }

    void ticksAndOrderFollowTheirDevices()
    {
        ResourceFixture fx;
        const QStringList names{"", "Bravo", "Alpha", "Charlie"};
        // Names are looked up by id, hence the blank at index 0. The channel counts become 9, 16
        // and 11 for ids 1, 2 and 3; sorted as text they would run 11, 16, 9, which tells a
        // numeric sort from a textual one.
        for (int id : {1, 2, 3})
            fx.addDevice(id, names.at(id), 1, id == 2 ? 16 : 8 + id);
        ManageDeviceTable table;
        table.setDeviceType(1);
        ManagedDeviceModel *rows = table.devices();
        QSignalSpy ticked(rows, &ManagedDeviceModel::tickedByOperator);

        // A tick set through the view is announced; the header follows.
        QVERIFY(rows->setData(rows->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(ticked.count(), 1);
        // One of three rows is ticked, so the header can be neither checked nor unchecked.
        QCOMPARE(table.checkHeader()->checkState(0), Qt::PartiallyChecked);
        // Column 1 takes no tick, and setData() has to report the refusal by returning false.
        QVERIFY(!rows->setData(rows->index(2, 1), Qt::Checked, Qt::CheckStateRole));
        // Emits the header's own signal in place of a click on its box; the table must pass the
        // state on to every row.
        emit table.checkHeader()->signalCheckBoxStateChange(Qt::Checked, 0);
        QCOMPARE(table.checkedDeviceIds(), (QList<int>{1, 2, 3}));
        emit table.checkHeader()->signalCheckBoxStateChange(Qt::Unchecked, 0);
        QVERIFY(table.checkedDeviceIds().isEmpty());
        // The first argument is a row, not an id: row 2 holds device 3 at this point. Neither this
        // call nor the two header changes above may announce an operator tick, so the count stays
        // at 1.
        rows->setTick(2, Qt::Checked);
        QCOMPARE(ticked.count(), 1);

        // Sorted: by name as text, by channels as numbers (9 < 11 < 16);
        // ticks, ids and numbers go with the rows; the number column keeps the order.
        const struct { int column; Qt::SortOrder order; QList<int> ids; } sorts[] = {
            {2, Qt::AscendingOrder, {2, 1, 3}},
            {2, Qt::DescendingOrder, {3, 1, 2}},
            {4, Qt::AscendingOrder, {1, 3, 2}},
            {0, Qt::DescendingOrder, {1, 3, 2}},
            {8, Qt::AscendingOrder, {1, 3, 2}},
        };
        // The sorts build on each other. Columns 0 and 8 are expected to leave the rows as the
        // channel sort put them, which is why the last three id lists are equal.
        for (const auto &s : sorts) {
            rows->sort(s.column, s.order);
            QList<int> ids;
            for (int r = 0; r < rows->rowCount(); ++r) {
                ids << table.deviceIdAt(r);
                // Looking up a row by device must be the exact inverse of looking up a device by
                // row after each sort.
                QCOMPARE(table.rowOfDevice(ids.last()), r);
                // The number belongs to the position and does not travel with the device.
                QCOMPARE(cell(rows, r, 0), QString::number(r + 1));
            }
            QCOMPARE(ids, s.ids);
            // The tick stays on device 3 while its row changes from 2 to 0 and then to 1.
            QCOMPARE(table.checkedDeviceIds(), QList<int>{3});
        }

        // A search selects the matching cells of the text columns, never a row's number.
        QCOMPARE(table.selectMatches(QStringLiteral("2")), 1);   // 10.0.0.2, not the number of row 2
        // Column 1 holds the addresses. After the last sort device 2 is in the third row, so a
        // match on the row number would have hit another device.
        QCOMPARE(table.selectionModel()->selectedIndexes().value(0).column(), 1);
        QCOMPARE(table.selectMatches(QStringLiteral("10.0.0.")), 3);
        // The name is stored as "Alpha", so the search has to ignore case.
        QCOMPARE(table.selectMatches(QStringLiteral("alpha")), 1);
    }

    // The devices below a removed one move up a row and are found there: the
    // next login answer of the one that moved up changes its own row, never
    // the row below it.
    void devicesBelowARemovedOneAreFoundWhereTheyMoved()
    {
        ResourceFixture fx;
        for (int id = 1; id <= 4; ++id)
            fx.addDevice(id, QStringLiteral("Cam%1").arg(id));
        ManageDeviceTable table;
        table.setDeviceType(1);
        ManagedDeviceModel *rows = table.devices();
        // The table is not told about the removal; the model has to follow the directory by
        // itself.
        fx.directory->deleteDevice(2, false);
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->rowOfDevice(2), -1);

        // Device 3 has moved from row 2 to row 1. A row number remembered from before the removal
        // would mark Cam4 as online instead.
        fx.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::LoginDevice, 1, 0, 2, 1, QByteArray(), "S",
                                                 QByteArray::number(3)));
        fx.drain();
        const QStringList names{"Cam1", "Cam3", "Cam4"};
        // The offline text is taken from the table, so the test does not depend on its wording.
        const QStringList states{table.statusText(0), QStringLiteral("Online"), table.statusText(0)};
        for (int r = 0; r < rows->rowCount(); ++r) {
            QCOMPARE(cell(rows, r, 2), names.at(r));
            QCOMPARE(cell(rows, r, 7), states.at(r));
            QCOMPARE(rows->rowOfDevice(rows->deviceIdAt(r)), r);
        }
    }

    void aBurstOfLoginAnswersRefreshesOnce()
    {
        ResourceFixture fx;
        for (int id = 1; id <= 4; ++id)
            fx.addDevice(id, QStringLiteral("Cam%1").arg(id));
        ManageDeviceTable table;
        table.setDeviceType(1);
        ManagedDeviceModel *rows = table.devices();
        // Row 2 is device 3, one of those about to be answered, so its tick has to survive the
        // refresh.
        rows->setTick(2, Qt::Checked);
        QSignalSpy changed(rows, &ManagedDeviceModel::dataChanged);
        QSignalSpy inserted(rows, &ManagedDeviceModel::rowsInserted);
        QSignalSpy removed(rows, &ManagedDeviceModel::rowsRemoved);

        // The answers for ids 2 to 4 are queued before a single drain, which makes them one burst.
        // They belong to rows 1 to 3.
        for (int id : {2, 3, 4})
            fx.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::LoginDevice, 1, 0, 2, 1, QByteArray(), "S",
                                                     QByteArray::number(id)));
        fx.drain();
        // The rows hold the answers at once; the view hears of them together.
        for (int row : {1, 2, 3})
            QCOMPARE(cell(rows, row, 7), QStringLiteral("Online"));
        QCOMPARE(cell(rows, 0, 7), table.statusText(0));
        QVERIFY(rows->refreshPending());
        QCOMPARE(changed.count(), 0);
        QTRY_VERIFY(!rows->refreshPending());
        // One signal must span the whole changed range, from row 1 to row 3, leaving out row 0,
        // which got no answer.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);
        // The rows are updated in place; removing and inserting them again would also disturb
        // selection and scrolling in a view.
        QCOMPARE(inserted.count() + removed.count(), 0);
        QCOMPARE(rows->tick(2), Qt::Checked);

        // A device removed before the refresh is left out of it.
        fx.loginAnswer(LogicCode::LoginDevice, 1, -9998);
        // The removal happens while the refresh for row 0 is still due, so the range noted for it
        // no longer fits the three remaining rows.
        fx.directory->deleteDevice(1, false);
        changed.clear();
        QTest::qWait(10);
        // No signal at all is acceptable here; one that does come must end inside the table.
        for (const QList<QVariant> &signal : changed)
            QVERIFY(signal.at(1).toModelIndex().row() < rows->rowCount());
        QCOMPARE(table.deviceIdAt(0), 2);
    }
};

// The tests show widgets, so they need the full QApplication that this macro creates when widgets
// are linked.
QTEST_MAIN(tst_ManagedDeviceTable)
#include "tst_ManagedDeviceTable.moc"
