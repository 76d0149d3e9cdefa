// "Drag-text" and "PlanView-text": round trips and refusals.
#include "DragText.h"
#include "PlanViewCode.h"

#include <QMimeData>
#include <QtTest>


// Drives the two fixed-width text codes used for drag and drop in both directions: values to text
// and back, and the same text carried in a QMimeData object under its own format name. Qt Test
// runs each private slot, and a slot with a matching _data function runs once per row, with QFETCH
// reading the columns by name. The refusal tests pin down how failure is reported: an empty string
// from format, null from makeMimeData and false from the parsing calls.
class tst_DragFormats : public QObject
{
    Q_OBJECT

private slots:
    void formatsNodes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("text");
        // The text is 19 digits: group, device and channel padded to six each, then one for the
        // type. Here 5, 12, 3 and type 1 give 000005, 000012, 000003 and 1.
        QTest::newRow("channel 3 of device 12 in group 5") << 1 << 5 << 12 << 3 << QByteArray("0000050000120000031");
        QTest::newRow("group") << 0 << 42 << 0 << 0 << QByteArray("0000420000000000000");
        QTest::newRow("device without group") << 4 << 0 << 7 << 0 << QByteArray("0000000000070000004");
        QTest::newRow("largest ids") << 2 << 999999 << 999999 << 999999 << QByteArray("9999999999999999992");
    }

    void formatsNodes()
    {
        QFETCH(int, type);
        QFETCH(int, group);
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(QByteArray, text);
        TreeNodeData node;
        node.nodeType = type;
        node.groupId = group;
        node.deviceId = device;
        node.channel = channel;
        node.name = QStringLiteral("Cam-3");
        QCOMPARE(DragText::format(node), text);
        TreeNodeData back;
        QVERIFY(DragText::parse(text, &back));
        // The text carries no name, so a parsed node has an empty one; the expected node must drop
        // "Cam-3" before the comparison.
        node.name.clear();
        QCOMPARE(back, node);

        // The caller owns the returned object, hence the scoped pointer.
        QScopedPointer<QMimeData> data(DragText::makeMimeData(node, QStringLiteral("Cam-3")));
        QVERIFY(data);
        QCOMPARE(data->data("Drag-text"), text);
        QCOMPARE(data->text(), QStringLiteral("Cam-3"));
        TreeNodeData dropped;
        QVERIFY(DragText::fromMimeData(data.data(), &dropped));
        QCOMPARE(dropped, node);
    }

    void refusesIdsThatDoNotFit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        // Each row breaks one field only: a minus sign has no place in the code, 1000000 needs a
        // seventh digit, and type 10 needs a second.
        QTest::newRow("negative group") << 1 << -1 << 12 << 3;
        QTest::newRow("seven-digit device") << 1 << 5 << 1000000 << 3;
        QTest::newRow("negative channel") << 1 << 5 << 12 << -3;
        QTest::newRow("two-digit type") << 10 << 5 << 12 << 3;
    }

    void refusesIdsThatDoNotFit()
    {
        QFETCH(int, type);
        QFETCH(int, group);
        QFETCH(int, device);
        QFETCH(int, channel);
        TreeNodeData node{type, QString(), group, device, channel};
        QVERIFY(DragText::format(node).isEmpty());
        QVERIFY(!DragText::makeMimeData(node, QStringLiteral("x")));
    }

    void refusesMalformedText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("too short") << QByteArray("000005000012000003");
        QTest::newRow("twenty characters") << QByteArray("00000500001200000310");
        // This and the rows below have the right length of 19, so only a check of every character
        // can refuse them. A plain integer conversion would read "-00005" as group -5.
        QTest::newRow("minus sign") << QByteArray("-000050000120000031");
        QTest::newRow("space") << QByteArray("00000 5000012000031");
        QTest::newRow("plus sign") << QByteArray("0000050000+20000031");
        QTest::newRow("letter") << QByteArray("000005000012000003a");
    }

    void refusesMalformedText()
    {
        QFETCH(QByteArray, text);
        TreeNodeData node{3, QStringLiteral("keep"), 9, 9, 9};
        QVERIFY(!DragText::parse(text, &node));
        // A failed parse must leave the caller's node as it was.
        QCOMPARE(node.name, QStringLiteral("keep"));
        QMimeData data;
        data.setData("Drag-text", text);
        QVERIFY(!DragText::fromMimeData(&data, &node));
        QMimeData other;
        // This text is well formed but stored as plain text, so the refusal comes from the absent
        // "Drag-text" format.
        other.setText(QStringLiteral("0000050000120000031"));
        QVERIFY(!DragText::fromMimeData(&other, &node));
    }

    void viewCodes()
    {
        // A view code is the id padded to six digits followed by a fixed 3, so 7 becomes 000007
        // and 3.
        QCOMPARE(PlanViewCode::format(7), QStringLiteral("0000073"));
        QCOMPARE(PlanViewCode::format(42), QStringLiteral("0000423"));
        QCOMPARE(PlanViewCode::format(999999), QStringLiteral("9999993"));
        QVERIFY(PlanViewCode::format(-1).isEmpty());
        QVERIFY(PlanViewCode::format(1000000).isEmpty());
        int id = -5;
        QVERIFY(PlanViewCode::parse(QStringLiteral("0000423"), &id));
        QCOMPARE(id, 42);
        for (const char *bad : {"0000421", "000042", "00004233", "-000423", "00a0423", " 000423"}) {
            // No valid code yields -5, so finding it afterwards shows that the refused parse wrote
            // nothing.
            id = -5;
            QVERIFY2(!PlanViewCode::parse(QString::fromLatin1(bad), &id), bad);
            QCOMPARE(id, -5);
        }
        QScopedPointer<QMimeData> data(PlanViewCode::makeMimeData(7));
        QCOMPARE(data->text(), QStringLiteral("planview-7"));
        QCOMPARE(data->data("PlanView-text"), QByteArray("0000073"));
        QVERIFY(PlanViewCode::fromMimeData(data.data(), &id));
        QCOMPARE(id, 7);
        QVERIFY(!PlanViewCode::makeMimeData(-3));
    }
};

QTEST_MAIN(tst_DragFormats)
#include "tst_DragFormats.moc"
