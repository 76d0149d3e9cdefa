/*
 * Replaces the Chinese characters of a text by the initials of their readings, working on GBK
 * bytes. Level-1 characters are found by code range, level-2 characters by position in a letter
 * table, and other bytes are copied as they are.
 */
#include "InitialLetters.h"

#include <QTextCodec>

namespace {

// Where each initial's characters begin among the level-1 characters (sorted
// by reading); the code is (lead − 160) × 100 + (trail − 160).
struct Boundary
{
    int code;
    char letter;
};
// An entry holds up to the code before the next one, so the codes must rise. Code 1700 lies
// between 1637 and 1833 and gives B.
const Boundary kLevel1[] = {
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'}, {2433, 'G'}, {2594, 'H'},
    {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'}, {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'},
    {4027, 'R'}, {4086, 'S'}, {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
};
constexpr int kLevel1First = 1601;
constexpr int kLevel1Last = 5589;
constexpr int kLevel2Count = 3008;
constexpr int kLowestDoubleByte = 0xA1;

char level1Letter(int code)
{
    char letter = kLevel1[0].letter;
    for (const Boundary &b : kLevel1) {
        if (b.code > code)
            break;
        letter = b.letter;
    }
    return letter;
}

} // namespace

QByteArray InitialLetters::ofGbk(const QByteArray &gbk)
{
    QByteArray out;
    out.reserve(gbk.size());
    int i = 0;
    while (i < gbk.size()) {
        const int a = static_cast<unsigned char>(gbk.at(i));
        // A lone last byte gets a partner of 0, which sends it to the copying branch instead of
        // reading past the end.
        const int b = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk.at(i + 1)) : 0;
        if (a < kLowestDoubleByte || b < kLowestDoubleByte) {
            out += char(a);
            ++i;
            continue;
        }
        // Bytes B0 A1 give 16 * 100 + 1 = 1601, the first level-1 code.
        const int code = (a - 160) * 100 + (b - 160);
        // Rows hold 94 characters from lead byte D8 on: D8 A1 is position 0, F7 FE is 31 * 94 + 93
        // = 3007, the last one.
        const int pos = (a - 0xD8) * 94 + (b - kLowestDoubleByte);
        if (code >= kLevel1First && code <= kLevel1Last) {
            out += level1Letter(code);
        } else if (pos >= 0 && pos < kLevel2Count) {
            out += kLevel2Letters[pos];
        } else {
            out += char(a);
            out += char(b);
        }
        i += 2;
    }
    return out;
}

QString InitialLetters::ofText(const QString &text)
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    if (!gbk)
        return text;
    return QString::fromUtf8(ofGbk(gbk->fromUnicode(text)));
}
