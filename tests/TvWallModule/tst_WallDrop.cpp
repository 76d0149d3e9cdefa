/*
 * Checks the text that a dragged decoder output carries and the drop rule that turns such a text
 * into a binding. Texts are first built and compared, then parsed from good and bad input, and
 * last dropped on a wall held in the edit state of a store. A drop gets the store, the text, the
 * target place and the decoder's record, and its outcome is compared with what the store holds
 * afterwards. Table-driven cases come in pairs: a slot ending in _data fills the rows, and the
 * slot of the same name runs once per row, reading the columns by name.
 */
#include "DecodeText.h"
#include "WallDropRule.h"
#include "WallEditFixture.h"

#include <QtTest>

namespace {

const int Master = 12;
const int OtherMaster = 13;
const int Direct = 20;   // KQ_DCM_5514, 4 outputs
const int Remote = 10012; // a sub-station's decoder

} // namespace

// Lets the enum be a column type in the test tables. The macro has to stand at global scope, hence
// its place after the unnamed namespace.
Q_DECLARE_METATYPE(WallDropRule::Outcome)

class WallDropTest : public QObject
{
    Q_OBJECT

private slots:
    void dragTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        // The id is padded to six digits, and the last field tells the kind: 1 for a named output,
        // 2 for a numbered one, 0 for a decoder item.
        QTest::newRow("named output") << DecodeText::namedOutput(12, "ABC") << QByteArray("000012_ABC_1");
        QTest::newRow("numbered output") << DecodeText::numberedOutput(12, 3) << QByteArray("000012_000003_2");
        QTest::newRow("decoder item") << DecodeText::decoder(12, "hall") << QByteArray("000012_hall_0");
        // Six digits is a minimum width; a longer id is written in full, not cut.
        QTest::newRow("seven-digit id") << DecodeText::namedOutput(1234567, "X") << QByteArray("1234567_X_1");
        // The text is compared with its own first 255 bytes, which match only if the function has
        // already limited the length: 300 n's plus the id prefix would otherwise run past 255.
        QTest::newRow("cut at 255 bytes") << DecodeText::decoder(1, QByteArray(300, 'n')).left(255)
                                          << DecodeText::decoder(1, QByteArray(300, 'n'));
    }
    void dragTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(text, expected);
        QVERIFY(text.size() <= 255);
    }

    void parseIsStrict_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("outputNumber");
        // A named output parses with output number 0, while a numbered one yields its number, so
        // 000003 becomes 3.
        QTest::newRow("named") << QByteArray("000012_ABC_1") << true << 12 << 0;
        // The id ends at the first underscore and the kind follows the last one, so the part
        // between them may hold underscores itself.
        QTest::newRow("underscores inside the identifier") << QByteArray("000012_A_B_C_1") << true << 12 << 0;
        QTest::newRow("numbered") << QByteArray("000012_000003_2") << true << 12 << 3;
        QTest::newRow("seven digits") << QByteArray("1234567_X_1") << true << 1234567 << 0;
        QTest::newRow("id not decimal") << QByteArray("00001x_ABC_1") << false << 0 << 0;
        QTest::newRow("negative id") << QByteArray("-12_ABC_1") << false << 0 << 0;
        QTest::newRow("id zero") << QByteArray("000000_ABC_1") << false << 0 << 0;
        // Eleven digits exceed 2147483647, the largest 32-bit int. The text has to be refused, as
        // a wrapped value could name another device.
        QTest::newRow("id overflowing") << QByteArray("99999999999_ABC_1") << false << 0 << 0;
        QTest::newRow("kind 3") << QByteArray("000012_ABC_3") << false << 0 << 0;
        QTest::newRow("kind two digits") << QByteArray("000012_ABC_11") << false << 0 << 0;
        QTest::newRow("no kind") << QByteArray("000012_ABC_") << false << 0 << 0;
        QTest::newRow("one separator") << QByteArray("000012_1") << false << 0 << 0;
        QTest::newRow("empty identifier") << QByteArray("000012__1") << false << 0 << 0;
        QTest::newRow("identifier too long") << QByteArray("000012_" + QByteArray(64, 'a') + "_1") << false << 0 << 0;
        // Unlike the id, which may be longer, the output number must have exactly its padded form:
        // 000003 is accepted, 3 is not.
        QTest::newRow("number not six digits") << QByteArray("000012_3_2") << false << 0 << 0;
        QTest::newRow("number not decimal") << QByteArray("000012_00000x_2") << false << 0 << 0;
        QTest::newRow("number zero") << QByteArray("000012_000000_2") << false << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    }
    void parseIsStrict()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(int, deviceId);
        QFETCH(int, outputNumber);
        DecodeText::Parsed p;
        QCOMPARE(DecodeText::parse(text, &p), accepted);
        // After a refusal the parsed fields are not looked at, so the zeros in the refused rows
        // carry no meaning.
        if (accepted) {
            QCOMPARE(p.deviceId, deviceId);
            QCOMPARE(p.outputNumber, outputNumber);
        }
    }

    // Screen 2 of wall 5 already holds output A of Master when each drop
    // lands on screen 1.
    void drops_data()
    {
        // The last two columns are the family flag and master after the drop. The test sets them
        // to 7 and 99 beforehand, so rows expecting 7 and 99 prove that a refused drop left both
        // alone.
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DeviceDBInfo>("decoder");
        QTest::addColumn<WallDropRule::Outcome>("outcome");
        QTest::addColumn<QByteArray>("decodeid");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("familyFlag");
        QTest::addColumn<int>("master");

        const DeviceDBInfo dcm = WallEditFixture::decoder(Master, QStringLiteral("DCM2207-master"));
        const DeviceDBInfo other = WallEditFixture::decoder(OtherMaster, QStringLiteral("DCM2207-master"));
        const DeviceDBInfo kq = WallEditFixture::decoder(Direct, QStringLiteral("KQ_DCM_5514"), 4);
        const auto no = WallDropRule::InvalidOperator;
        // The text itself is valid here; the drop is refused because hasText is false.
        QTest::newRow("other drag format") << false << QByteArray("000012_B_1") << dcm << no << QByteArray() << -1 << 7 << 99;
        QTest::newRow("decoder item") << true << DecodeText::decoder(Master, "d") << dcm << no << QByteArray() << -1 << 7 << 99;
        QTest::newRow("garbage") << true << QByteArray("hello") << dcm << no << QByteArray() << -1 << 7 << 99;
        QTest::newRow("unknown decoder") << true << DecodeText::namedOutput(Master, "B") << DeviceDBInfo() << no
                                         << QByteArray() << -1 << 7 << 99;
        // The kind of the text must suit the decoder's family: numbered outputs are refused on
        // this model, though the text parses and the decoder is known.
        QTest::newRow("numbered output on DCM2207") << true << DecodeText::numberedOutput(Master, 1) << dcm << no
                                                    << QByteArray() << -1 << 7 << 99;
        // The one row that binds: the flag goes from 7 to 0 and the master from 99 to 12. A named
        // output has no channel, hence -1.
        QTest::newRow("new output") << true << DecodeText::namedOutput(Master, "B") << dcm << WallDropRule::Bound
                                    << QByteArray("B") << -1 << 0 << Master;
        // Decoder 13 clashes with the binding of decoder 12 on screen 2. The edit master 99 is not
        // what counts, or the row above could not bind decoder 12.
        QTest::newRow("different master") << true << DecodeText::namedOutput(OtherMaster, "B") << other
                                          << WallDropRule::DifferentMaster << QByteArray() << -1 << 7 << 99;
        QTest::newRow("KQ_DCM_5514 output beside a DCM2207 one")
            << true << DecodeText::numberedOutput(Direct, 1) << kq << WallDropRule::DifferentMaster << QByteArray()
            << -1 << 7 << 99;
        QTest::newRow("repeat bind") << true << DecodeText::namedOutput(Master, "A") << dcm << WallDropRule::RepeatBind
                                     << QByteArray() << -1 << 7 << 99;
    }
    void drops()
    {
        QFETCH(bool, hasText);
        QFETCH(QByteArray, text);
        QFETCH(DeviceDBInfo, decoder);
        QFETCH(WallDropRule::Outcome, outcome);
        QFETCH(QByteArray, decodeid);
        QFETCH(int, channel);
        QFETCH(int, familyFlag);
        QFETCH(int, master);

        WallEditFixture f;
        TvWallManage *s = f.store();
        s->setEditMode(TvWallManage::EditNewWall);
        s->setEditFamilyFlag(7);
        s->setEditMaster(99);
        // The arguments are wall, decoder, output, screen, row and column. This binding is what
        // the master and repeat rows collide with.
        s->updateEditDecoding(WallEditFixture::binding(5, Master, "A", 2, 0, 1));

        const WallDropRule::Result r = WallDropRule::drop(s, hasText, text, {5, 1, 0, 0}, decoder);
        QCOMPARE(r.outcome, outcome);
        QList<DecodingRecord> edit;
        s->getEditDecodings(edit);
        // A refused drop must leave the one binding from the setup; a successful one adds a
        // second.
        QCOMPARE(edit.size(), outcome == WallDropRule::Bound ? 2 : 1);
        if (outcome == WallDropRule::Bound) {
            // The new binding is expected at the end of the list, after the one for screen 2, so
            // the order is not by screen number.
            QCOMPARE(edit.last().screen, 1);
            QCOMPARE(edit.last().tvSN, 5);
            QCOMPARE(QByteArray(edit.last().decodeid), decodeid);
            QCOMPARE(edit.last().channel, channel);
        }
        TvWallRecord wall;
        s->getEditTvWall(wall);
        QCOMPARE(s->editFamilyFlag(), familyFlag);
        QCOMPARE(wall.master, master);
    }

    // A sub-station's decoder binds without becoming the wall's master.
    void subStationDecoder()
    {
        WallEditFixture f;
        TvWallManage *s = f.store();
        s->setEditMode(TvWallManage::EditNewWall);
        // Binding a DCM2207 output of a local decoder sets the flag to 0. Starting from 1 makes it
        // visible that this drop changes neither flag nor master.
        s->setEditFamilyFlag(1);
        const DeviceDBInfo remote = WallEditFixture::decoder(Remote, QStringLiteral("DCM2207-master"));
        QCOMPARE(WallDropRule::drop(s, true, DecodeText::namedOutput(Remote, "R"), {5, 1, 0, 0}, remote).outcome,
                 WallDropRule::Bound);
        TvWallRecord wall;
        s->getEditTvWall(wall);
        QCOMPARE(s->editFamilyFlag(), 1);
        QCOMPARE(wall.master, 0);
    }

    // KQ_DCM_5514 outputs are dragged counted from 1 and stored from 0;
    // numbers past the decoder's outputs are refused; once one output of
    // such a decoder is bound, any other of its outputs is a repeat.
    void numberedOutputs_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<WallDropRule::Outcome>("first");
        QTest::addColumn<int>("channel");
        // The stored channel is the dragged number minus one: 1 gives 0, and 4, the last of four
        // outputs, gives 3.
        QTest::newRow("first output") << 1 << WallDropRule::Bound << 0;
        QTest::newRow("last output") << 4 << WallDropRule::Bound << 3;
        QTest::newRow("past the outputs") << 5 << WallDropRule::InvalidOperator << -1;
    }
    void numberedOutputs()
    {
        QFETCH(int, number);
        QFETCH(WallDropRule::Outcome, first);
        QFETCH(int, channel);
        WallEditFixture f;
        TvWallManage *s = f.store();
        s->setEditMode(TvWallManage::EditNewWall);
        const DeviceDBInfo kq = WallEditFixture::decoder(Direct, QStringLiteral("KQ_DCM_5514"), 4);
        const WallDropRule::Result r = WallDropRule::drop(s, true, DecodeText::numberedOutput(Direct, number),
                                                          {5, 1, 0, 0}, kq);
        QCOMPARE(r.outcome, first);
        // The refused row ends here; its channel of -1 is not compared.
        if (first != WallDropRule::Bound)
            return;
        QCOMPARE(r.binding.channel, channel);
        QCOMPARE(s->editFamilyFlag(), 1);
        // Picks a valid output other than the first one dropped: 2 after 1, and 1 after 4. The
        // repeat is thus found by decoder, not by output number.
        const int other = number == 1 ? 2 : 1;
        QCOMPARE(WallDropRule::drop(s, true, DecodeText::numberedOutput(Direct, other), {5, 2, 0, 1}, kq).outcome,
                 WallDropRule::RepeatBind);
    }
};

// No GUI application is created. The generated moc code is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(WallDropTest)
#include "tst_WallDrop.moc"
