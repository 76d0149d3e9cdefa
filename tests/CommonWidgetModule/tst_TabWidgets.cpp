// Tab container and tab title strip.
#include "TabPushButton.h"
#include "TabWidget.h"
#include "ZTabTitle.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Tests the tab container TabWidget and the title strip ZTabTitle through their public calls and
// through clicks on the buttons inside them. Each test builds its own widgets on the stack, so no
// state passes from one test to the next. The container tests follow an index from addTab() to the
// current page, the button styles and the currentChanged signal. The strip tests follow the tab
// count, the position of the tabs and the single selected style.
class tst_TabWidgets : public QObject
{
    Q_OBJECT

private slots:
    void tabsAddInOrder()
    {
        TabWidget tabs;
        // A null page is refused with -1 and uses up no index, so the first real page below still
        // gets 0.
        QCOMPARE(tabs.addTab(nullptr, QStringLiteral("none")), -1);
        QCOMPARE(tabs.currentIndex(), -1);
        auto *p0 = new QWidget, *p1 = new QWidget, *p2 = new QWidget;
        QCOMPARE(tabs.addTab(p0, QStringLiteral("Basic")), 0);
        QCOMPARE(tabs.addTab(p1, QStringLiteral("File")), 1);
        // The size given here applies to this tab's button: the first button is checked at 120 x
        // 30 below, this one at 90 x 30.
        QCOMPARE(tabs.addTab(p2, QStringLiteral("Alarm"), QSize(90, 30)), 2);
        // The first page added becomes current by itself, and the later ones do not take its
        // place.
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(tabs.currentWidget(), p0);
        const QList<TabPushButton *> buttons = tabs.findChildren<TabPushButton *>();
        QCOMPARE(buttons.size(), 3);
        tabs.resize(600, 300);
        tabs.show();
        // The layout may place the buttons only after the widget is shown, so the check is retried
        // while events are processed.
        QTRY_VERIFY(buttons.at(0)->x() < buttons.at(1)->x() && buttons.at(1)->x() < buttons.at(2)->x());
        QCOMPARE(buttons.at(0)->size(), QSize(120, 30));
        QCOMPARE(buttons.at(2)->size(), QSize(90, 30));
    }

    void clicksSwitchAndReport()
    {
        TabWidget tabs;
        auto *p1 = new QWidget;
        tabs.addTab(new QWidget, QStringLiteral("A"));
        tabs.addTab(p1, QStringLiteral("B"));
        QSignalSpy changed(&tabs, &TabWidget::currentChanged);
        const QList<TabPushButton *> buttons = tabs.findChildren<TabPushButton *>();
        buttons.at(0)->click();
        // Tab 0 is already current, so a click on it is no change and must not be reported.
        QCOMPARE(changed.count(), 0);
        buttons.at(1)->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(tabs.currentWidget(), p1);
        // The selected look is recognised by its colour in the style sheet; a new colour in the
        // widget has to be entered here too.
        QVERIFY(buttons.at(1)->styleSheet().contains("#32B334"));
        QVERIFY(!buttons.at(0)->styleSheet().contains("#32B334"));
        // Programmatic switches are silent; unknown indexes change nothing.
        tabs.setCurrentIndex(0);
        tabs.setCurrentIndex(9);
        QCOMPARE(tabs.currentIndex(), 0);
        // Still the one signal from the click on tab 1; neither call of setCurrentIndex() added to
        // it.
        QCOMPARE(changed.count(), 1);
    }

    void importExportButtons()
    {
        TabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("A"));
        QSignalSpy imports(&tabs, &TabWidget::signalImportConfig);
        QSignalSpy exports(&tabs, &TabWidget::signalExportConfig);
        tabs.show();
        tabs.showImportExportButtons(true);
        // Asked for twice, so that a connection made a second time would show up below as two
        // signals for one click.
        tabs.showImportExportButtons(true);
        QPushButton *importButton = nullptr, *exportButton = nullptr;
        for (QPushButton *b : tabs.findChildren<QPushButton *>()) {
            if (b->text() == "import")
                importButton = b;
            if (b->text() == "export")
                exportButton = b;
        }
        QVERIFY(importButton && exportButton);
        QVERIFY(importButton->isVisible());
        importButton->click();
        exportButton->click();
        QCOMPARE(imports.count(), 1);
        QCOMPARE(exports.count(), 1);
        tabs.showImportExportButtons(false);
        QVERIFY(!importButton->isVisible());
    }

    void paintsWithoutTabs()
    {
        TabWidget tabs(nullptr, true);
        tabs.resize(300, 200);
        QImage img(tabs.size(), QImage::Format_ARGB32);
        // render() runs the paint code at once, without the widget being shown.
        tabs.render(&img);
        QCOMPARE(tabs.currentIndex(), -1);
        QVERIFY(tabs.currentWidget() == nullptr);
    }

    void titleStripCounts()
    {
        ZTabTitle strip;
        // A new strip already holds one tab, labelled with its index.
        QCOMPARE(strip.tabCount(), 1);
        QCOMPARE(strip.tab(0)->text(), QStringLiteral("0"));
        strip.setTabCount(4);
        QCOMPARE(strip.tabCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(strip.tab(i)->objectName(), QString::number(i));
            // Tabs stand 100 pixels apart from x = 0, so tab 3 is at x = 300.
            QCOMPARE(strip.tab(i)->pos(), QPoint(100 * i, 0));
        }
        // Four tabs have the indexes 0 to 3, so 4 gives -1, while 3 gives 0 for success.
        QCOMPARE(strip.setTabText(4, QStringLiteral("x")), -1);
        QCOMPARE(strip.setTabText(3, QStringLiteral("Black list")), 0);
        // Counts below 1 are ignored: the strip keeps its four tabs and does not become empty.
        strip.setTabCount(0);
        strip.setTabCount(-1);
        QCOMPARE(strip.tabCount(), 4);
        strip.setTabCount(2);
        QCOMPARE(strip.tabCount(), 2);
    }

    void titleStripClick()
    {
        ZTabTitle strip;
        strip.setTabCount(3);
        QSignalSpy spy(&strip, &ZTabTitle::signalCurrentTabChange);
        strip.tab(2)->click();
        // Unlike TabWidget, the strip also reports a click on the tab that is already selected, so
        // two clicks give two signals.
        strip.tab(2)->click();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        // Adds 1 for each tab that wears the selected style; a sum of 1 shows that the tab
        // selected before has lost it.
        int selected = 0;
        for (int i = 0; i < strip.tabCount(); ++i)
            selected += strip.tab(i)->styleSheet() == strip.selectedStyle();
        QCOMPARE(selected, 1);
        QCOMPARE(strip.tab(2)->styleSheet(), strip.selectedStyle());
    }
};

QTEST_MAIN(tst_TabWidgets)
#include "tst_TabWidgets.moc"
