/*
 * Drives the device table, the add and modify dialog, online discovery and the alarm removal
 * progress without a real device. A test clicks a button or calls a slot, reads the request the
 * fixture recorded, feeds an answer back by hand and then checks widgets, directory and store.
 * Questions to the operator are answered from fx.answer and their texts collect in fx.messages, so
 * an answer has to be set before the step that asks. The fixture is declared ahead of the widgets
 * so that it outlives them, since locals are destroyed in reverse order.
 */
#include "ResourceTestSupport.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"

#include "AddDevicePage.h"
#include "BusyWidget.h"
#include "CheckBox.h"
#include "DeviceEditFlow.h"
#include "FakeResourcePort.h"
#include "HasManageDeviceWidget.h"
#include "ManageDeviceTable.h"
#include "ManagedDeviceModel.h"
#include "OnlineDeviceInfo.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "PageRegistry.h"
#include "PlanEditingState.h"
#include "SqlEventDatabase.h"
#include "AlarmRemovalTally.h"
#include "Utf8Text.h"
#include "ZHeaderView.h"

#include "SqlDeviceDatabase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Reads the display text, so a status or a row number is compared as the operator sees it; ticks
// live under another role and are read with tick().
QString cell(const ManageDeviceTable &table, int row, int column)
{
    return table.devices()->index(row, column).data().toString();
}

// A login request carries its device id as text in text3, whereas a release request carries it in
// text2.
QString text3(const FakeLogicMdl::Request &r)
{
    return QString::fromLatin1(r.msg.text3);
}

// Lays out one search result at fixed byte offsets: kind at 0, address at 4, port at 132, serial
// at 392 and again at 556, type at 520. The last byte written is 618, so e must have room for at
// least 619 bytes. strncpy pads a short string with zeros up to its limit, but a string that fills
// the limit gets no terminator from here.
void putEntry(unsigned char *e, int kind, const char *ip, int port, const char *type, const char *serial)
{
    // Copied as raw bytes in host order, because e is a plain byte pointer with no promise of int
    // alignment.
    std::memcpy(e, &kind, 4);
    std::strncpy(reinterpret_cast<char *>(e + 4), ip, 127);
    std::memcpy(e + 132, &port, 4);
    std::strncpy(reinterpret_cast<char *>(e + 392), serial, 127);
    std::strncpy(reinterpret_cast<char *>(e + 520), type, 31);
    std::strncpy(reinterpret_cast<char *>(e + 556), serial, 63);
}

}

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. No members are kept, so what a test needs it builds itself.
class TestDevicePages : public QObject
{
    Q_OBJECT

private slots:
    // Follows one table through login answers, a deletion, an addition and sorting. The rows must
    // stay tied to their device ids throughout, since ticks and later deletions depend on that
    // link.
    void tableFollowsDirectoryKeepingRowAndTick()
    {
        ResourceFixture fx;
        fx.addDevice(1, "A");
        fx.addDevice(2, "B");
        fx.addDevice(3, "C");
        // The third argument is the device type. This one is a decoder, so the type 1 table below
        // shows three of the four devices.
        fx.addDevice(4, "Dec", 2);
        ManageDeviceTable table;
        table.setDeviceType(1);
        ManagedDeviceModel *rows = table.devices();
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->columnCount(), 9);
        // Ticked as the operator ticks it, so the header hears of it.
        QVERIFY(rows->setData(rows->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        // One of three rows is ticked, which is neither none nor all, hence the partial state.
        QCOMPARE(table.checkHeader()->checkState(0), Qt::PartiallyChecked);

        fx.loginAnswer(LogicCode::LoginDevice, 2, 0, "SER", 4, 1);   // 0 is delivered as logged in
        // The answer rewrites the row in place. A table that rebuilt itself instead could lose the
        // tick or move the row under the operator's hand.
        QCOMPARE(table.deviceIdAt(1), 2);
        QCOMPARE(rows->tick(1), Qt::Checked);
        QCOMPARE(cell(table, 1, 7), QStringLiteral("Online"));
        QCOMPARE(cell(table, 1, 0), QStringLiteral("2"));
        fx.loginAnswer(LogicCode::LoginDevice, 3, -9998);
        QCOMPARE(cell(table, 2, 7), QStringLiteral("Offline/Wrong Passwd"));

        // The ticked device goes: the header follows.
        fx.directory->deleteDevice(2, false);
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(table.checkHeader()->checkState(0), Qt::Unchecked);
        // Column 0 is the row's number counted from 1, not the device id: device 3 has moved up to
        // row 1 and shows 2.
        QCOMPARE(cell(table, 1, 0), QStringLiteral("2"));

        // A new encoder is appended; the decoder table is not touched by it.
        ManageDeviceTable decoders;
        decoders.setDeviceType(2);
        QCOMPARE(decoders.devices()->columnCount(), 7);
        QCOMPARE(decoders.devices()->rowCount(), 1);
        fx.addDevice(5, "E");
        // The rows were devices 1 and 3, so the new device lands at row 2.
        QCOMPARE(table.deviceIdAt(2), 5);
        QCOMPARE(decoders.devices()->rowCount(), 1);

        // One sort direction for every table: ascending first, then descending.
        emit table.horizontalHeader()->sectionClicked(2);
        QCOMPARE(cell(table, 0, 2), QStringLiteral("A"));
        // This click on the other table uses up the descending turn. The next click on the first
        // table is therefore ascending again and still shows A on top; with a direction per table
        // it would already show E.
        emit decoders.horizontalHeader()->sectionClicked(1);
        emit table.horizontalHeader()->sectionClicked(2);
        QCOMPARE(cell(table, 0, 2), QStringLiteral("A"));
        emit table.horizontalHeader()->sectionClicked(2);
        QCOMPARE(cell(table, 0, 2), QStringLiteral("E"));
        // The id has to move with its row when sorting, or an action on row 0 would hit another
        // device.
        QCOMPARE(table.deviceIdAt(0), 5);

        // Search selects every cell containing the key.
        QCOMPARE(table.selectMatches(QStringLiteral("10.0.0.5")), 1);
        QCOMPARE(table.selectMatches(QStringLiteral("nothing")), 0);
    }

    // Walks the delete slot through its checks in order: an open plan view, an open plan event, an
    // empty selection, then the question. A check that stops the slot leaves the tick in place,
    // which is why the row need not be ticked again until No has been answered.
    void deletingIsRefusedWhileEditing()
    {
        ResourceFixture fx;
        fx.addDevice(1, "A");
        HasManageDeviceWidget pane;
        pane.setDeviceType(1);
        pane.table()->devices()->setTick(0, Qt::Checked);
        EditingRegistration editing;
        editing.flags->view = true;
        editing.flags->event = true;
        pane.deleteSelectDeviceSlot();
        // The whole list is compared, which proves that the refusal came alone: with both flags
        // set the view is named first and no delete question follows it.
        QCOMPARE(fx.messages, QStringList{"Please close the Planview first!"});
        editing.flags->view = false;
        pane.deleteSelectDeviceSlot();
        QCOMPARE(fx.messages.last(), QStringLiteral("Please close the Planevent first!"));
        editing.flags->event = false;

        // No answered: everything unticked, nothing deleted.
        fx.answer = ZMessageBox::No;
        pane.deleteSelectDeviceSlot();
        QCOMPARE(fx.messages.last(), QStringLiteral("Delete Selected Devices?"));
        QCOMPARE(pane.table()->devices()->tick(0), Qt::Unchecked);
        // The No above cleared the tick, so the same call now stops at the selection check and
        // asks nothing.
        pane.deleteSelectDeviceSlot();
        QCOMPARE(fx.messages.last(), QStringLiteral("No device is selected,please select again !"));

        pane.table()->devices()->setTick(0, Qt::Checked);
        fx.answer = ZMessageBox::Yes;
        pane.deleteSelectDeviceSlot();
        QCOMPARE(pane.table()->devices()->rowCount(), 0);
        // A null target asks just whether the id exists, without copying the record.
        QVERIFY(!fx.directory->getDevice(1, nullptr));

        // Nothing was typed into the search field, so the search ends in a message.
        pane.search(false);
        QCOMPARE(fx.messages.last(), QStringLiteral("The key can't be NULL!"));
    }

    // Devices removed with their stored alarms: the rows go over later
    // turns, a progress box says how far over every removal the table
    // asked for, and it goes with the last row, or once the store failed
    // and every removal stopped; other devices keep theirs.
    void alarmRemovalShowsItsProgress_data()
    {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("every row goes") << false;
        QTest::newRow("the store fails on the way") << true;
    }

    // Devices 1 and 2 are deleted with their alarms while device 3 stays. The first batch is
    // stepped by hand to get exact numbers, and the rest runs from the event loop. Both data rows
    // must end with an idle remover and a hidden, reset box.
    void alarmRemovalShowsItsProgress()
    {
        QFETCH(bool, storeFails);
        ResourceFixture fx;
        SqlEventDatabase *store = SqlEventDatabase::instance();
        // Pairs of device id and alarm count. An alarm is stored with one media row, so the
        // devices own 60, 24 and 10 rows.
        const QList<QPair<int, int>> stored{{1, 30}, {2, 12}, {3, 5}};
        for (const auto &device : stored) {
            fx.addDevice(device.first, QStringLiteral("Cam %1").arg(device.first));
            QList<EventDBInfo> alarms;
            for (int i = 0; i < device.second; ++i) {
                EventDBInfo e;
                // The seconds are padded to two digits, giving 00 to 29 for the longest list; with
                // 60 or more alarms per device the text would no longer be a valid time.
                Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-01 00:00:%1").arg(i, 2, 10, QLatin1Char('0')));
                e.alarmType = e.alarmSubType = e.alarmLevel = 1;
                e.dev = device.first;
                e.chan = 1;
                alarms << e;
            }
            QVERIFY(store->addAlarmsWithMedia(alarms));
        }
        // A batch counts alarms, not rows: 8 alarms take 8 media rows with them, so one step
        // removes 16 rows.
        store->deviceRemovals().setBatchSize(8);
        HasManageDeviceWidget pane;
        pane.setDeviceType(1);
        pane.table()->devices()->setTick(0, Qt::Checked);
        pane.table()->devices()->setTick(1, Qt::Checked);
        // The answer is a set of flags: Yes confirms the deletion, and CheckBox stands for the
        // ticked option that takes the stored alarms along.
        fx.answer = ZMessageBox::Yes | ZMessageBox::CheckBox;
        pane.deleteSelectDeviceSlot();
        // The devices leave the table at once, although none of their alarm rows has gone yet.
        QCOMPARE(pane.table()->devices()->rowCount(), 1);

        QProgressDialog *box = pane.table()->alarmRemovalBox();
        QVERIFY(box);
        QCOMPARE(box->labelText(), QStringLiteral("Deleting the stored alarms of the removed devices..."));
        // (30 + 12) alarms times 2 rows makes 84; device 3 is not counted.
        QCOMPARE(box->maximum(), 84); // alarms and their media rows of both devices
        QCOMPARE(box->value(), 0);
        // Called directly rather than through the event loop, so that exactly one batch has run
        // when the value is read.
        QVERIFY(store->deviceRemovals().step());
        QCOMPARE(box->value(), 16); // eight alarms with their media rows
        if (storeFails) {
            // The store's own connection is looked up by name. Without the media table the next
            // batch cannot finish, which ends the removals early.
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
            QVERIFY(q.exec(QStringLiteral("drop table table_alarm_media")));
        }
        // The macro keeps the event loop turning while it waits, and the remaining batches need
        // that loop to run.
        QTRY_VERIFY(!store->deviceRemovals().isBusy());
        QVERIFY(!box->isVisible());
        // QProgressDialog::reset() puts the value one below the minimum, so this tells a box that
        // was reset from one that stopped at 0 or at its maximum.
        QCOMPARE(box->value(), box->minimum() - 1); // reset: nothing runs
        // After the failure the media table is gone, so the row counts are read in the other case
        // alone.
        if (!storeFails) {
            QCOMPARE(store->countDeviceAlarmRows(1) + store->countDeviceAlarmRows(2), 0);
            // 5 alarms and 5 media rows, untouched by the removal of the other two devices.
            QCOMPARE(store->countDeviceAlarmRows(3), 10);
        }
        SqlEventDatabase::release();
    }

    // Checks the sums behind the progress box without a database. The tally adds up removed and
    // total rows over the devices it was told to expect, and neither sum may shrink while one of
    // them still runs.
    void alarmRemovalTallyNeverGoesBack()
    {
        AlarmRemovalTally tally;
        QVERIFY(!tally.progress(4, 1, 10)); // not asked for here
        tally.expect(1);
        tally.expect(2);
        // The totals become known with the first report: 100 + 20 gives the 120 checked below.
        QVERIFY(tally.progress(1, 0, 100) && tally.progress(2, 0, 20));
        QVERIFY(tally.progress(1, 60, 100));
        QCOMPARE(qMakePair(tally.removed(), tally.total()), qMakePair(60, 120));
        // A removal that found fewer rows than counted ends at its own total.
        QVERIFY(tally.ended(1));
        // Device 1 had reported 60 of 100. Ending it counts the full 100, so the sum steps forward
        // to 100 + 0 instead of dropping the device and falling back.
        QCOMPARE(qMakePair(tally.removed(), tally.total()), qMakePair(100, 120));
        QVERIFY(tally.isRunning());
        QVERIFY(tally.progress(2, 25, 25));  // rows came in meanwhile
        // The total of device 2 grew from 20 to 25, so the sums are 100 + 25 on both sides.
        QCOMPARE(qMakePair(tally.removed(), tally.total()), qMakePair(125, 125));
        QVERIFY(tally.ended(2));
        QVERIFY(!tally.isRunning());
        // Ending the last removal clears the sums, so a later deletion starts from zero.
        QCOMPARE(qMakePair(tally.removed(), tally.total()), qMakePair(0, 0));
    }

    // Saves a device with Save and Continue, compares what reached the directory and the store,
    // then answers the login with a failure. The form resets all the same: the device is already
    // stored, and the login result does not undo that.
    void saveAndContinueResetsTheForm()
    {
        ResourceFixture fx;
        AddDevicePage page;
        page.setDeviceType(1);
        // Mode 1 adds a device and mode 2 modifies one; the second argument is the id to modify, 0
        // when adding.
        page.setEditMode(1, 0);
        page.show();
        DeviceForm f = page.form();
        f.name = QStringLiteral("Gate");
        f.address = QStringLiteral("192.168.10.11");
        f.port = QStringLiteral("37777");
        f.user = QStringLiteral("op");
        f.password = QStringLiteral("typed");
        f.groupByDevice = false;
        f.saveAlarmVideo = true;
        page.setForm(f);
        page.saveContinueButton()->click();
        // 3 is Save and Continue and 2 is Save. The operation stays pending until the login is
        // answered.
        QCOMPARE(page.pendingOperation(), 3);
        QVERIFY(!page.nameEdit()->isEnabled());
        DeviceDBInfo stored;
        QVERIFY(fx.directory->getDevice(1, &stored));
        QCOMPARE(stored.passwd, QStringLiteral("typed"));
        // With groupByDevice off the device gets no group of its own, which is stored as 0.
        QCOMPARE(stored.myGroup, 0);
        // Every field the form writes, in the directory and in the device store.
        auto fields = [](const DeviceDBInfo &d) {
            // Flattens a record into texts, so that one comparison covers the fields and a failure
            // names the one that differs. The same list serves the directory's record and the
            // store's.
            return QStringList{d.name, d.ip, QString::number(d.port), d.user, d.passwd,
                               QStringLiteral("maker %1 class %2 login %3").arg(d.manufactory).arg(d.devclass).arg(d.addingMode),
                               QStringLiteral("group %1 alarm video %2").arg(d.myGroup).arg(d.saveAlarmVideo)};
        };
        const QStringList expected{"Gate", "192.168.10.11", "37777", "op", "typed", "maker 1 class 1 login 1",
                                   "group 0 alarm video 1"};
        QCOMPARE(fields(stored), expected);
        QMap<int, DeviceDBInfo> kept;
        // Read from the store itself, since the directory could hold the right values without
        // having written them.
        SqlDeviceDatabase::instance()->queryDevices(kept);
        QVERIFY(kept.contains(1));
        QCOMPARE(fields(kept.value(1)), expected);
        QCOMPARE(fx.requests(LogicCode::LoginDevice).size(), 1);

        // A failing result ends the wait just as a good one does.
        fx.loginAnswer(LogicCode::LoginDevice, 1, -9997);
        QCOMPARE(page.pendingOperation(), 0);
        QVERIFY(page.isVisible());
        const DeviceForm reset = page.form();
        QCOMPARE(reset.name, QString());
        QCOMPARE(reset.port, QStringLiteral("8000"));
        QCOMPARE(reset.user, QStringLiteral("admin"));
        QCOMPARE(reset.password, QString());
        QVERIFY(reset.groupByDevice);
        QVERIFY(!reset.saveAlarmVideo);
        QCOMPARE(page.loginStyleCombo()->currentIndex(), 0);
        QCOMPARE(page.manufacturerCombo()->currentIndex(), 0);
        QVERIFY(page.nameEdit()->isEnabled());

        // Save hides the dialog after the answer.
        f.name = QStringLiteral("Yard");
        // The rest of f is still the first form, including its port and password; name and address
        // alone change, and the device is stored under id 2.
        f.address = QStringLiteral("192.168.10.12");
        page.setForm(f);
        page.saveButton()->click();
        fx.loginAnswer(LogicCode::LoginDevice, 2, 1);
        QVERIFY(!page.isVisible());
    }

    // A new device without a password is saved at once, without a question.
    void emptyPasswordSavesWithoutAQuestion()
    {
        ResourceFixture fx;
        // If a question were asked, this answer would refuse it, so both the empty message list
        // and the stored device show that none was.
        fx.answer = ZMessageBox::No;
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(1, 0);
        page.show();
        DeviceForm f = page.form();
        f.name = QStringLiteral("Gate");
        f.address = QStringLiteral("192.168.10.11");
        page.setForm(f);
        page.saveButton()->click();
        QVERIFY(fx.messages.isEmpty());
        QCOMPARE(page.pendingOperation(), 2);
        QCOMPARE(fx.directory->getAllDevices().size(), 1);
        QCOMPARE(fx.requests(LogicCode::LoginDevice).size(), 1);
    }

    // The Get Info button logs in to an address that has not been saved, under the reserved id
    // 9999. The login is released again after an answer or a time-out, so the id is free for the
    // next try.
    void testLoginUnderTemporaryId()
    {
        ResourceFixture fx;
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(1, 0);
        DeviceForm f = page.form();
        f.address = QStringLiteral("192.168.10.11");
        page.setForm(f);
        page.getInfoButton()->click();
        QCOMPARE(fx.requests(LogicCode::LoginDevice).size(), 1);
        QCOMPARE(text3(fx.requests(LogicCode::LoginDevice).first()), QStringLiteral("9999"));
        QCOMPARE(fx.requests(LogicCode::LoginDevice).first().msg.wide1, qint64(0));
        // The temporary id must not reach the directory, or the trial would show up as a device.
        QVERIFY(!fx.directory->getDevice(9999, nullptr));

        // The last two numbers are the video and alarm inputs. The count of alarm outputs is not
        // filled in by this answer, so that field stays empty.
        fx.loginAnswer(LogicCode::LoginDevice, 9999, 1, "SER-9", 8, 4);
        QCOMPARE(page.form().serial, QStringLiteral("SER-9"));
        QCOMPARE(page.form().videoIn, QStringLiteral("8"));
        QCOMPARE(page.form().alarmIn, QStringLiteral("4"));
        QCOMPARE(page.form().alarmOut, QString());
        QCOMPARE(page.messageLineText(), QStringLiteral("Get the device message successful!"));
        QCOMPARE(fx.requests(LogicCode::ReleaseDevice).size(), 1);
        QCOMPARE(QString::fromLatin1(fx.requests(LogicCode::ReleaseDevice).first().msg.text2), QStringLiteral("9999"));

        // While it waits, a close from its title or the window system is
        // refused as Cancel is; the time-out releases it too, and the late
        // answer changes nothing.
        page.show();
        page.getInfoButton()->click();
        QVERIFY(!page.close());
        QVERIFY(page.isVisible());
        // Raised by hand in place of waiting for the real time-out.
        emit page.busyWidget()->connectTimeout();
        QVERIFY(page.close());
        QCOMPARE(page.messageLineText(), QStringLiteral("Timeout"));
        QCOMPARE(fx.requests(LogicCode::ReleaseDevice).size(), 2);
        // No login is pending by now, so the answer is dropped and the serial of the first one
        // stays in the form.
        fx.loginAnswer(LogicCode::LoginDevice, 9999, 1, "LATE", 1, 1);
        QCOMPARE(page.form().serial, QStringLiteral("SER-9"));
    }

    // While the dialog waits for its device, for a test login or for a save,
    // a close from its title or from the window system (Alt+F4) is refused
    // as Cancel is; the answer or the time-out ends the wait and the close
    // is taken again.
    void aCloseWaitsForTheDevice_data()
    {
        QTest::addColumn<int>("mode");       // 1 add, 2 modify device 3
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("timeOut");   // the wait ends by the time-out, not an answer
        QTest::addColumn<int>("answerCode");
        QTest::addColumn<int>("answerDevice");
        // A test login is answered under the temporary id, a save under the id the device was
        // stored with.
        QTest::newRow("test login") << 1 << int(DeviceEditFlow::TestLogin) << false
                                    << int(LogicCode::LoginDevice) << int(DeviceEditFlow::TemporaryDeviceId);
        QTest::newRow("save") << 1 << int(DeviceEditFlow::Save) << false << int(LogicCode::LoginDevice) << 1;
        // The answer code and device are unused here, because the time-out branch sends no answer.
        QTest::newRow("save timed out") << 1 << int(DeviceEditFlow::Save) << true << 0 << 0;
        QTest::newRow("save and continue") << 1 << int(DeviceEditFlow::SaveAndContinue) << false
                                           << int(LogicCode::LoginDevice) << 1;
        // Modifying uses the relogin code, and the answer names the device's own id 3.
        QTest::newRow("save of a modified device") << 2 << int(DeviceEditFlow::Save) << false
                                                   << int(LogicCode::ReloginDevice) << 3;
    }

    // Starts the operation named by the data row, tries both ways of closing, ends the wait and
    // closes again. The pending operation must survive the refused closes, or the answer would
    // find nothing to finish.
    void aCloseWaitsForTheDevice()
    {
        QFETCH(int, mode);
        QFETCH(int, op);
        QFETCH(bool, timeOut);
        QFETCH(int, answerCode);
        QFETCH(int, answerDevice);
        ResourceFixture fx;
        // The device has to exist before setEditMode() loads it into the form.
        if (mode == 2)
            fx.addDevice(3, "Door");
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(mode, mode == 2 ? 3 : 0);
        page.show();
        // Adding starts with an empty address, which a save refuses; the modified device brings
        // its own.
        if (mode == 1) {
            DeviceForm f = page.form();
            f.address = QStringLiteral("192.168.10.11");
            page.setForm(f);
        }
        QPushButton *start = op == DeviceEditFlow::TestLogin ? page.getInfoButton()
                             : op == DeviceEditFlow::Save    ? page.saveButton()
                                                             : page.saveContinueButton();
        start->click();
        QCOMPARE(page.pendingOperation(), op);

        QVERIFY(!page.close());
        QCloseEvent systemClose;
        // close() above is the program's way in; sending the event straight to the page is the
        // window system's. A QCloseEvent starts out accepted, so a cleared flag shows that the
        // page itself refused it.
        QCoreApplication::sendEvent(&page, &systemClose);
        QVERIFY(!systemClose.isAccepted());
        QVERIFY(page.isVisible());
        QCOMPARE(page.pendingOperation(), op);

        if (timeOut)
            emit page.busyWidget()->connectTimeout();
        else
            fx.loginAnswer(answerCode, answerDevice, 1);
        QCOMPARE(page.pendingOperation(), 0);
        // A save hides the dialog; the others leave it open, and now it closes.
        QCOMPARE(page.isVisible(), op != DeviceEditFlow::Save);
        QVERIFY(page.close());
        QVERIFY(!page.isVisible());
    }

    // The stored password is not put into the field. An empty field on saving means keep the old
    // one, and typed text replaces it; loading the password into the form, or saving the empty
    // text, would break one side of that rule.
    void modifyNeverShowsThePassword()
    {
        ResourceFixture fx;
        fx.addDevice(3, "Door");
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(2, 3);
        QCOMPARE(page.passwordEdit()->text(), QString());
        QVERIFY(!page.passwordEdit()->placeholderText().isEmpty());
        QVERIFY(!page.manufacturerCombo()->isEnabled());
        // isHidden() is used because the page has not been shown: isVisible() would be false for
        // the button even if nobody had hidden it.
        QVERIFY(page.saveContinueButton()->isHidden());
        QCOMPARE(page.form().name, QStringLiteral("Door"));

        DeviceForm f = page.form();
        f.name = QStringLiteral("Door2");
        page.setForm(f);
        page.saveButton()->click();
        DeviceDBInfo stored;
        QVERIFY(fx.directory->getDevice(3, &stored));
        QCOMPARE(stored.name, QStringLiteral("Door2"));
        QCOMPARE(stored.passwd, QStringLiteral("pw3"));
        QCOMPARE(page.pendingOperation(), 2);   // not logged in yet: a new login is awaited
        fx.loginAnswer(LogicCode::ReloginDevice, 3, 1);
        QVERIFY(!page.isVisible());

        // Typed: changed.
        page.setEditMode(2, 3);
        page.passwordEdit()->setText(QStringLiteral("new"));
        page.saveButton()->click();
        QVERIFY(fx.directory->getDevice(3, &stored));
        QCOMPARE(stored.passwd, QStringLiteral("new"));
        // Ends the pending relogin before the dialog is loaded again.
        fx.loginAnswer(LogicCode::ReloginDevice, 3, 1);

        // Deleted while the dialog was open: reported.
        page.setEditMode(2, 3);
        // The form still holds the device's data, so the save has to find out for itself that the
        // id is gone.
        fx.directory->deleteDevice(3, false);
        fx.messages.clear();
        page.saveButton()->click();
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY(fx.messages.first().contains(QStringLiteral("deleted")));
    }

    // Checks the key handling and how the login style and the manufacturer drive the port. Style 1
    // sets port 1 and locks the manufacturer to the first entry; style 0 unlocks it again.
    void dialogKeysAndStyles()
    {
        ResourceFixture fx;
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(1, 0);
        page.show();
        // QDialog closes on Escape by default, so the key has to be caught for the page to stay
        // open.
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(page.isVisible());
        page.loginStyleCombo()->setCurrentIndex(1);
        QCOMPARE(page.form().port, QStringLiteral("1"));
        QCOMPARE(page.manufacturerCombo()->currentIndex(), 0);
        QVERIFY(!page.manufacturerCombo()->isEnabled());
        page.loginStyleCombo()->setCurrentIndex(0);
        page.manufacturerCombo()->setCurrentIndex(1);
        QCOMPARE(page.form().port, QStringLiteral("37777"));
        page.manufacturerCombo()->setCurrentIndex(4);   // keeps the port
        QCOMPARE(page.form().port, QStringLiteral("37777"));
        // Return saves: an empty address is refused.
        QTest::keyClick(&page, Qt::Key_Return);
        QCOMPARE(fx.messages.last(), QStringLiteral("Data is not complete|Please complete the options with * !"));

        AddDevicePage dec;
        // Decoders offer two login styles and no choice of manufacturer.
        dec.setDeviceType(2);
        QCOMPARE(dec.loginStyleCombo()->count(), 2);
        QVERIFY(dec.manufacturerCombo()->isHidden());
    }

    // The table searches and hears its answers through the device pages'
    // port; an answer of another code leaves the search where it is.
    void discoveryAnswersThroughThePort()
    {
        ResourceFixture fx;
        FakeResourcePort port;
        ResourcePort::setInstance(&port);
        {
            // The inner block destroys the table while the fake port is still the installed one.
            OnlineDeviceTable table;
            table.setDeviceType(1);
            table.refresh();
            QCOMPARE(port.searches, QList<int>{1});
            QByteArray found(OnlineDeviceInfo::Size, '\0');
            putEntry(reinterpret_cast<unsigned char *>(found.data()), 1, "192.168.1.10", 8000, "IPC", "s1");
            port.answer(LogicCode::LoginDevice, found, OnlineDeviceInfo::Size);
            QCOMPARE(port.searches, QList<int>{1});
            port.answer(LogicCode::SearchOnlineDevices, found, OnlineDeviceInfo::Size);
            QCOMPARE(port.searches, (QList<int>{1, 2}));
            port.answer(LogicCode::SearchOnlineDevices, QByteArray(), OnlineDeviceInfo::Size);
            // The first empty answer started kind 6 and this one ends it; the list of searches
            // grows no further.
            port.answer(LogicCode::SearchOnlineDevices, QByteArray(), OnlineDeviceInfo::Size);
            QCOMPARE(port.searches, (QList<int>{1, 2, 6}));
            QCOMPARE(table.rowCount(), 1);
            QCOMPARE(table.item(0, 1)->text(), QStringLiteral("192.168.1.10"));
            // Nothing went past the fake port to the fixture's own request log.
            QVERIFY(fx.requests(LogicCode::SearchOnlineDevices).isEmpty());
        }
        // The port is a local of this test, so the instance must not keep pointing at it after the
        // return.
        ResourcePort::setInstance(nullptr);
    }

    // Runs a whole discovery in the pane: three answers, sorted rows without duplicates, header
    // ticks, and adding the ticked entries as devices.
    void discoveryPaneListsAndAdds()
    {
        ResourceFixture fx;
        OnlineDeviceWidget pane;
        pane.setDeviceType(1);
        QCOMPARE(pane.userEdit()->text(), QStringLiteral("admin"));
        QCOMPARE(pane.passwordEdit()->text(), QString());   // nothing built in
        pane.resize(750, 210);
        pane.show();
        // The indicator's position is compared in screen coordinates, so the window must really be
        // laid out and shown first.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.slotBnClickedRefresh();
        QVERIFY(!pane.refreshButton()->isEnabled());
        QCOMPARE(fx.requests(LogicCode::SearchOnlineDevices).size(), 1);
        // The busy indicator turns where the operator looks: over the table.
        BusyWidget *busy = pane.table()->busyWidget();
        QVERIFY(busy->isVisible());
        const QRect tableOnScreen(pane.table()->mapToGlobal(QPoint()), pane.table()->size());
        QVERIFY2(tableOnScreen.contains(QRect(busy->mapToGlobal(QPoint()), busy->size())),
                 "the busy indicator is outside the table");

        // Builds one search answer with its entries in a single block, puts it into the fake and
        // drains the queue so that the pane has seen it on return. An empty list sends a count of
        // 0 and no block.
        auto answerWith = [&](QList<std::tuple<int, const char *, const char *>> list) {
            LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SearchOnlineDevices, 0, 0, list.size());
            if (!list.isEmpty()) {
                auto *block = static_cast<unsigned char *>(LogicBlock::AllocBlock(size_t(list.size()) * OnlineDeviceInfo::Size));
                for (int i = 0; i < list.size(); ++i)
                    putEntry(block + i * OnlineDeviceInfo::Size, std::get<0>(list[i]), std::get<1>(list[i]), 8000,
                             "IPC", std::get<2>(list[i]));
                m.data = block;
            }
            fx.fake->answer(m);
            fx.drain();
        };
        // The address ending in 9 comes twice with the same serial and yields one row.
        answerWith({{1, "192.168.1.10", "s1"}, {1, "192.168.1.9", "s2"}, {1, "192.168.1.9", "s2"}});
        QCOMPARE(fx.requests(LogicCode::SearchOnlineDevices).size(), 2);
        answerWith({});
        answerWith({{6, "192.168.1.1", "s3"}});
        QVERIFY(pane.refreshButton()->isEnabled());
        QVERIFY(!busy->isVisible());
        OnlineDeviceTable *t = pane.table();
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("192.168.1.9"));
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("192.168.1.10"));
        QCOMPARE(t->item(2, 1)->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(t->rowCheckBox(0)->box()->text(), QStringLiteral("0"));

        // Header follows the rows.
        emit t->checkHeader()->signalCheckBoxStateChange(Qt::Checked, 0);
        QCOMPARE(t->rowCheckBox(2)->checkState(), Qt::Checked);
        t->rowCheckBox(2)->setCheckState(Qt::Unchecked);
        // Setting the box from code is followed by the slot call that tells the table about row 2;
        // with two of three rows ticked the header turns partial.
        t->selectItemListSlot(2, false);
        QCOMPARE(t->checkHeader()->checkState(0), Qt::PartiallyChecked);

        pane.passwordEdit()->setText(QStringLiteral("acct"));
        pane.slotBnClickedAddSel();
        QMap<int, DeviceDBInfo> all = fx.directory->getAllDevices();
        // Rows 0 and 1 are still ticked and become devices, both with the password typed into the
        // pane.
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.first().passwd, QStringLiteral("acct"));
        QVERIFY(all.first().myGroup > 0);
        // The ticks remain after adding, so a second press meets the same two devices and is
        // refused.
        pane.slotBnClickedAddSel();
        QCOMPARE(fx.messages.last(), QStringLiteral("There has a same device has been added, please select again !"));
        t->checkAll(false);
        pane.slotBnClickedAddSel();
        QCOMPARE(fx.messages.last(), QStringLiteral("No device is selected,please select again !"));
    }
};

// Supplies main() with an application object, which widgets need; the moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDevicePages)
#include "tst_DevicePages.moc"
