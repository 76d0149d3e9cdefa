// Wrapping card layout.
#include "FlowLayout.h"
#include "SelectableCard.h"

#include <QPushButton>
#include <QSpacerItem>
#include <QtTest>

namespace {

// Widget with a fixed size hint, which makes the expected positions exact; a plain QWidget without
// a layout has no valid hint.
class Box : public QWidget
{
public:
    Box(int w, int h)
        : m_hint(w, h)
    {
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

class Card : public QPushButton, public SelectableCard
{
public:
    // Starts as true so that a call to unselect leaves a visible trace.
    bool selected = true;
    void unselect() override { selected = false; }
};

} // namespace

class tst_FlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void wrapsAtTheRightEdge()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, 0, 2, 2);
        auto *a = new Box(100, 30), *b = new Box(100, 40), *c = new Box(100, 30);
        flow->addWidget(a);
        flow->addWidget(b);
        flow->addWidget(c);
        // Runs the layout pass directly, as the host is never shown. Two boxes end at 100 + 2 +
        // 100 = 202; a third would reach 304, past 250, so it wraps. The next row starts below the
        // tallest box, at 40 + 2 = 42, and the content ends at 42 + 30 = 72.
        flow->setGeometry(QRect(0, 0, 250, 300));
        QCOMPARE(a->geometry(), QRect(0, 0, 100, 30));
        QCOMPARE(b->geometry(), QRect(102, 0, 100, 40));
        QCOMPARE(c->geometry(), QRect(0, 42, 100, 30));
        QCOMPARE(flow->contentHeight(), 72);
    }

    void wideItemStaysAloneAndOverflows()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, 0, 2, 2);
        auto *wide = new Box(400, 20), *next = new Box(50, 20);
        flow->addWidget(wide);
        flow->addWidget(next);
        flow->setGeometry(QRect(0, 0, 250, 300));
        // An item wider than the row keeps its full hint and adds no empty row above itself.
        QCOMPARE(wide->geometry(), QRect(0, 0, 400, 20));
        QCOMPARE(next->geometry().topLeft(), QPoint(0, 22));
    }

    void emptyLayoutAndBadIndexes()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, 7, 2, 2);
        flow->setGeometry(QRect(0, 0, 100, 100));
        // With no items, the height is just the margin of 7 at top and bottom.
        QCOMPARE(flow->contentHeight(), 14);
        flow->addItem(new QSpacerItem(10, 10));
        // The spacer is not a widget item, and the layout does not count it.
        QCOMPARE(flow->count(), 0);
        QVERIFY(!flow->itemAt(-1));
        QVERIFY(!flow->itemAt(0));
        QVERIFY(!flow->takeAt(0));
        flow->addWidget(new Box(10, 10));
        QVERIFY(!flow->takeAt(1));
        QLayoutItem *taken = flow->takeAt(0);
        QVERIFY(taken);
        // takeAt hands the item to the caller; deleting it does not delete the Box.
        delete taken;
        QCOMPARE(flow->count(), 0);
    }

    void clickOnCardUnselectsTheOthers()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, 0, 2, 2);
        auto *c1 = new Card, *c2 = new Card, *c3 = new Card;
        for (Card *c : {c1, c2, c3}) {
            flow->addWidget(c);
            // The clicked signal does not say which card sent it, so the slot has to find that out
            // from the sender.
            QObject::connect(c, &QPushButton::clicked, flow, &FlowLayout::unselectedOtrosItems);
        }
        c2->click();
        QVERIFY(!c1->selected);
        QVERIFY(c2->selected);
        QVERIFY(!c3->selected);

        // Any other sender is ignored.
        c1->selected = c3->selected = true;
        // This button is neither a SelectableCard nor in the layout.
        QPushButton other;
        QObject::connect(&other, &QPushButton::clicked, flow, &FlowLayout::unselectedOtrosItems);
        other.click();
        QVERIFY(c1->selected && c2->selected && c3->selected);
    }
};

QTEST_MAIN(tst_FlowLayout)
#include "tst_FlowLayout.moc"
