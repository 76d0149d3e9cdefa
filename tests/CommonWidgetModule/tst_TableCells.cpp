// Table cell widgets and the check-all header.
#include "CheckBox.h"
#include "CheckStateRules.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "ZHeaderView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Tests the widgets placed in table cells, a check box and a group of operate buttons, and the
// header that carries a check box for all rows. The cell widgets know their row and send it with
// their signals, so the tests click the inner boxes, icons and words and compare the row that
// arrives. The group's signals come only after the event loop has run, which is why those checks
// wait. For the header, the plain rules in CheckStateRules are tested first, then real clicks in a
// table, then states without a model.
class tst_TableCells : public QObject
{
    Q_OBJECT

private slots:
    void checkBoxReportsRowOnUserClicksOnly()
    {
        // The row is read from the text; text that is no number gives row 0, as checkBoxData()
        // shows.
        CheckBox box(QStringLiteral("12"));
        QCOMPARE(box.row(), 12);
        QSignalSpy spy(&box, &CheckBox::stateChanged);
        // A state set by code is silent; the signal is kept for clicks on the inner box.
        box.setCheckState(Qt::Checked);
        QCOMPARE(spy.count(), 0);
        // Back to unchecked, so that the first click below reports true and the second false.
        box.setCheckState(Qt::Unchecked);
        box.box()->click();
        box.box()->click();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), QVariantList({12, true}));
        QCOMPARE(spy.at(1), QVariantList({12, false}));
        // A cell can change its row later: clicks from here on report 3 instead of 12.
        box.setRow(3);
        box.box()->click();
        QCOMPARE(spy.at(2), QVariantList({3, true}));
    }

    void checkBoxData()
    {
        CheckBox box(QStringLiteral("row"));
        QCOMPARE(box.row(), 0);
        // Nothing is stored under 0 yet, so the value is an invalid QVariant. Storing twice under
        // the same number keeps the later value, 78.
        QVERIFY(!box.data(0).isValid());
        box.setData(0, 77);
        box.setData(0, 78);
        QCOMPARE(box.data(0).toInt(), 78);
    }

    void groupReportsRowAfterTheEventLoop()
    {
        OperatorGroupButton group(3);
        QSignalSpy modify(&group, &OperatorGroupButton::modifyClicked);
        QSignalSpy remove(&group, &OperatorGroupButton::deleteClicked);
        QSignalSpy operate(&group, &OperatorGroupButton::operatordevice);
        group.modifyButton()->iconButton()->click();
        // The signal does not come out of click() itself; QTRY_COMPARE runs the event loop until
        // it has arrived.
        QCOMPARE(modify.count(), 0);
        QTRY_COMPARE(modify.count(), 1);
        QCOMPARE(modify.at(0).at(0).toInt(), 3);
        // Applies to the clicks that follow, so both signals below carry 5 and not 3.
        group.setRow(5);
        group.deleteButton()->iconButton()->click();
        group.settingButton()->iconButton()->click();
        // The setting icon was clicked after the delete icon, so once its signal is here the
        // delete signal has come too and can be read without a wait of its own.
        QTRY_COMPARE(operate.count(), 1);
        QCOMPARE(remove.at(0).at(0).toInt(), 5);
        QCOMPARE(operate.at(0).at(0).toInt(), 5);
        QVERIFY(group.deleteButton()->iconButton()->styleSheet().contains(":/resourceManage/delete_press"));
    }

    // The word beside each icon acts as the icon: a left click on it reports
    // the row once, after the event loop; other buttons do nothing.
    void groupWordsActAsTheirIcons()
    {
        QWidget host;
        auto *group = new OperatorGroupButton(4, &host);
        group->resize(300, 30);
        host.show();
        // The click points are taken from the label's rectangle, so the window has to be on screen
        // and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy modify(group, &OperatorGroupButton::modifyClicked);
        QSignalSpy remove(group, &OperatorGroupButton::deleteClicked);
        QLabel *word = group->deleteButton()->label();
        // The right click goes first: if it were reported as well, it would be counted along with
        // the left one and spoil the count of 1.
        QTest::mouseClick(word, Qt::RightButton, Qt::NoModifier, word->rect().center());
        QTest::mouseClick(word, Qt::LeftButton, Qt::NoModifier, word->rect().center());
        QCOMPARE(remove.count(), 0);
        QTRY_COMPARE(remove.count(), 1);
        QCOMPARE(remove.at(0).at(0).toInt(), 4);
        word = group->modifyButton()->label();
        QTest::mouseClick(word, Qt::LeftButton, Qt::NoModifier, word->rect().center());
        QTRY_COMPARE(modify.count(), 1);
        // The click on the modify word must not add a delete.
        QCOMPARE(remove.count(), 1);
    }

    void groupRemovesButtonsAndColoursLabels()
    {
        QWidget host;
        auto *group = new OperatorGroupButton(1, &host);
        group->resize(300, 30);
        // isVisible() is false for every child of a hidden window, so the host is shown first to
        // make the checks tell about the buttons themselves.
        host.show();
        group->removeSettingButton();
        QVERIFY(!group->settingButton()->isVisible());
        QVERIFY(group->deleteButton()->isVisible());
        group->setTextColor(QStringLiteral("#ff0000"));
        // Reads the colour the label ends up with, and retries because it may be applied only when
        // events are processed.
        QTRY_COMPARE(group->modifyButton()->label()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void headerToggleRule()
    {
        QCOMPARE(CheckStateRules::toggled(Qt::Unchecked), Qt::Checked);
        // A partly checked header counts as not yet complete, so a click checks everything; a
        // click unchecks only from the fully checked state.
        QCOMPARE(CheckStateRules::toggled(Qt::PartiallyChecked), Qt::Checked);
        QCOMPARE(CheckStateRules::toggled(Qt::Checked), Qt::Unchecked);
        QCOMPARE(CheckStateRules::aggregate(0, 3), Qt::Unchecked);
        // The arguments are the checked rows and all rows: 2 of 3 is partial, 3 of 3 is checked.
        QCOMPARE(CheckStateRules::aggregate(2, 3), Qt::PartiallyChecked);
        QCOMPARE(CheckStateRules::aggregate(3, 3), Qt::Checked);
        // An empty table has equal counts, 0 and 0, and must still read as unchecked; a test for
        // equality alone would call it checked.
        QCOMPARE(CheckStateRules::aggregate(0, 0), Qt::Unchecked);
    }

    void headerClicks()
    {
        QStandardItemModel model(2, 3);
        model.setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Address")});
        QTableView table;
        auto *header = new ZHeaderView(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.setModel(&model);
        // Section 0 alone gets a check box; section 1 stays an ordinary section for the last click
        // below.
        header->setCheckable(0, true);
        table.resize(400, 200);
        table.show();
        QSignalSpy changes(header, &ZHeaderView::signalCheckBoxStateChange);
        QSignalSpy clicks(header, &QHeaderView::sectionClicked);
        // Presses and releases at the middle of section s. The events go to the viewport, because
        // that is the part of an item view that receives mouse input.
        const auto clickSection = [&](int s) {
            const QPoint p(header->sectionViewportPosition(s) + header->sectionSize(s) / 2, header->height() / 2);
            QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        };
        clickSection(0);
        clickSection(0);
        header->setCheckState(Qt::PartiallyChecked, 0);
        // Two clicks give two signals; the partial state set by code gives none.
        QCOMPARE(changes.count(), 2);
        clickSection(0);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.at(0).at(0).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(changes.at(1).at(0).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(changes.at(2).at(0).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(changes.at(2).at(1).toInt(), 0);
        // Without a check box the section changes no state, so the count stays at 3.
        clickSection(1);
        QCOMPARE(changes.count(), 3);
        // Four clicks were made, three of them on the check box section, and that section must go
        // on sending the usual sectionClicked as well.
        QVERIFY(clicks.count() >= 4);
    }

    void headerStateRange()
    {
        // Without a model the header has no sections, yet index 0 can hold a state.
        ZHeaderView header(Qt::Horizontal);
        QCOMPARE(header.checkState(0), Qt::Unchecked);
        header.setCheckState(Qt::PartiallyChecked, 0);
        QCOMPARE(header.checkState(0), Qt::PartiallyChecked);
        // Indexes outside the header's range are ignored when written and read back as unchecked.
        header.setCheckState(Qt::Checked, -1);
        header.setCheckState(Qt::Checked, 5);
        QCOMPARE(header.checkState(-1), Qt::Unchecked);
        QCOMPARE(header.checkState(5), Qt::Unchecked);
        QCOMPARE(ZHeaderView::pictureFor(Qt::PartiallyChecked), QStringLiteral(":/common/checkbox_indeterm"));
    }
};

QTEST_MAIN(tst_TableCells)
#include "tst_TableCells.moc"
