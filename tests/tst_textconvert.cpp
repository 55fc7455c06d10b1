/*
 * Drives TryStrToInt, TryStrToFloat and IntToStr through tables of texts and expected results. Qt
 * Test pairs each test slot with the slot of the same name plus "_data": the data slot declares
 * columns and adds rows, then the test slot runs once per row and fetches that row's cells by
 * column name. The three decimal tables share one set of columns and one check, which compares
 * doubles by their bits. Rows that must fail still carry a value, because each column needs a
 * cell, but the checks never look at it.
 */
#include "base/TextConvert.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <vector>

using pocheta::IntToStr;
using pocheta::TryStrToFloat;
using pocheta::TryStrToInt;

namespace {

// Takes the length from the array instead of searching for a terminator, so a NUL inside the text
// reaches the converter. The view borrows the bytes, so the array has to outlive it; the callers
// pass local variables that do.
std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray Repeat(char c, qsizetype count)
{
    return QByteArray(count, c);
}

// Exact decimal text of m / 2^k, as m * 5^k with the point k places from the
// right; long ties between doubles are written this way.
QByteArray DyadicText(std::uint64_t m, int k)
{
    // For example, DyadicText(3, 2) starts with {3}, becomes 15 and then 75 as {5, 7}, is padded
    // to {5, 7, 0} and comes out as "0.75", which is 3 / 4.
    std::vector<int> digits; // least significant first
    for (; m != 0; m /= 10) {
        digits.push_back(static_cast<int>(m % 10));
    }
    // Each pass multiplies the whole number by 5 with schoolbook carrying, since 5^1075 is far too
    // large for a built-in integer.
    for (int i = 0; i < k; ++i) {
        int carry = 0;
        for (int &digit : digits) {
            // At most 9 * 5 + 4 = 49, so the carry never exceeds 4.
            const int product = digit * 5 + carry;
            digit = product % 10;
            carry = product / 10;
        }
        // The carry is appended after the loop over the digits has ended, because push_back may
        // move the storage that loop is walking through.
        for (; carry != 0; carry /= 10) {
            digits.push_back(carry % 10);
        }
    }
    // Pads with zeros at the most significant end until at least one digit stands before the
    // point. The max keeps a longer number from being cut.
    digits.resize(std::max(digits.size(), static_cast<std::size_t>(k) + 1));
    QByteArray text;
    // Tests the unsigned index before decrementing it, so the loop visits index 0 and then stops;
    // a condition of i >= 0 would always hold.
    for (auto i = digits.size(); i-- > 0;) {
        text += static_cast<char>('0' + digits[i]);
        // Index k is the units digit, with exactly k digits below it, so the point goes directly
        // after it.
        if (i == static_cast<std::size_t>(k)) {
            text += '.';
        }
    }
    return text;
}

// Two bytes in UTF-8, so the rows that use it check that a separator is matched as a whole string
// and not as a single character.
const QByteArray kArabicSeparator = "\xD9\xAB"; // U+066B ARABIC DECIMAL SEPARATOR

} // namespace

class TestTextConvert : public QObject {
    Q_OBJECT

private slots:
    void integerForm_data();
    void integerForm();

    void decimalForm_data();
    // A separate slot for each table, because Qt Test finds the rows by the slot's name. A failed
    // check returns from checkDecimal only, which does no harm here as nothing follows the call.
    void decimalForm() { checkDecimal(); }
    void decimalRange_data();
    void decimalRange() { checkDecimal(); }
    void decimalRounding_data();
    void decimalRounding() { checkDecimal(); }

    void intToStr_data();
    void intToStr();

private:
    // These two stay out of the slots section, or Qt Test would run them as tests of their own.
    static void addDecimalColumns();
    static void checkDecimal();
};

void TestTextConvert::integerForm_data()
{
    // Rows must stream their cells in this order and with exactly these types. Qt Test stores a
    // bare string literal as a QString, hence the explicit QByteArray around the texts.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");

    const int min = std::numeric_limits<std::int32_t>::min();
    const int max = std::numeric_limits<std::int32_t>::max();

    // Decimal numbers.
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("plus sign") << QByteArray("+42") << true << 42;
    QTest::newRow("minus sign") << QByteArray("-1000") << true << -1000;
    QTest::newRow("minus zero") << QByteArray("-0") << true << 0;
    QTest::newRow("leading spaces") << QByteArray("   1500") << true << 1500;
    QTest::newRow("leading zeros") << QByteArray("001500") << true << 1500;
    QTest::newRow("largest") << QByteArray("2147483647") << true << max;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << min;
    QTest::newRow("largest behind zeros") << QByteArray("+0000000002147483647") << true << max;
    // This is 2^31. The same number is accepted as $80000000 below, because decimal texts are held
    // to the signed range while hexadecimal ones give a 32-bit pattern.
    QTest::newRow("one beyond largest") << QByteArray("2147483648") << false << 0;
    QTest::newRow("one beyond smallest") << QByteArray("-2147483649") << false << 0;
    // This is 10 * 2^64, so a sum that wraps at 64 bits would end at exactly 0 and pass for a
    // valid number.
    QTest::newRow("far beyond 64 bits") << QByteArray("184467440737095516160") << false << 0;
    // The length of the text must not decide overflow: a million zeros are harmless, while a
    // million nines have to fail.
    QTest::newRow("million leading zeros") << Repeat('0', 1'000'000) + "7" << true << 7;
    QTest::newRow("million nines") << Repeat('9', 1'000'000) << false << 0;

    // Hexadecimal numbers.
    QTest::newRow("dollar") << QByteArray("$3E8") << true << 1000;
    QTest::newRow("x lower digits") << QByteArray("xa") << true << 10;
    QTest::newRow("X mixed digits") << QByteArray("XaBcD") << true << 0xABCD;
    QTest::newRow("0x") << QByteArray("0x1f") << true << 31;
    QTest::newRow("0X") << QByteArray("0X7FFFFFFF") << true << max;
    QTest::newRow("hex after spaces") << QByteArray("  $A") << true << 10;
    QTest::newRow("hex zero") << QByteArray("$0") << true << 0;
    // The digits fill the 32 bits directly and are read as two's complement: 4294967295 becomes
    // -1.
    QTest::newRow("all ones is -1") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("top bit only is smallest") << QByteArray("$80000000") << true << min;
    QTest::newRow("hex leading zeros not counted") << QByteArray("$0000000000FF") << true << 255;
    // Three zeros and then eight significant digits, FFFFFFFE, which still fit in 32 bits and read
    // as -2.
    QTest::newRow("hex 32 bits behind zeros") << QByteArray("0x000FFFFFFFE") << true << -2;
    // This is 2^32; cut to 32 bits it would wrongly read as 0.
    QTest::newRow("hex 33 bits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("hex 36 bits") << QByteArray("0xFFFFFFFFF") << false << 0;
    QTest::newRow("hex million leading zeros") << "x" + Repeat('0', 1'000'000) + "1" << true << 1;

    // Nothing to read.
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("spaces only") << QByteArray("   ") << false << 0;
    QTest::newRow("plus alone") << QByteArray("+") << false << 0;
    QTest::newRow("minus alone") << QByteArray("-") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("x alone") << QByteArray("x") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;

    // Other characters.
    QTest::newRow("leading tab") << QByteArray("\t5") << false << 0;
    // Integers allow spaces in front only, whereas TryStrToFloat also accepts them behind, as
    // "spaces around" in decimalForm_data shows.
    QTest::newRow("trailing space") << QByteArray("3 ") << false << 0;
    QTest::newRow("trailing tab") << QByteArray("3\t") << false << 0;
    QTest::newRow("space after sign") << QByteArray("- 3") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-3") << false << 0;
    QTest::newRow("decimal fraction") << QByteArray("12.5") << false << 0;
    QTest::newRow("decimal point after") << QByteArray("2.") << false << 0;
    QTest::newRow("thousands separator") << QByteArray("1,000") << false << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << false << 0;
    QTest::newRow("full-width digits") << QByteArray("１２３") << false << 0;
    QTest::newRow("letter after digits") << QByteArray("12a") << false << 0;
    // The explicit length keeps the NUL in the text; built from the literal alone, the array would
    // end before it and hold a valid "5".
    QTest::newRow("trailing nul") << QByteArray("5\0", 2) << false << 0;
    QTest::newRow("sign before hex") << QByteArray("-$A") << false << 0;
    QTest::newRow("sign before 0x") << QByteArray("+0x1") << false << 0;
    QTest::newRow("sign after prefix") << QByteArray("$-A") << false << 0;
    QTest::newRow("space after prefix") << QByteArray("$ A") << false << 0;
    QTest::newRow("non-hex digit") << QByteArray("0x1G") << false << 0;
    QTest::newRow("prefix twice") << QByteArray("0x0x1") << false << 0;
    QTest::newRow("zeros before 0x") << QByteArray("00x1") << false << 0;
    QTest::newRow("hex digits without prefix") << QByteArray("FF") << false << 0;
}

void TestTextConvert::integerForm()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, converts);
    QFETCH(int, value);

    const auto result = TryStrToInt(View(text));
    // On a mismatch QCOMPARE returns from the function, so the result is dereferenced below only
    // when it holds a value.
    QCOMPARE(result.has_value(), converts);
    if (converts) {
        QCOMPARE(*result, value);
    }
}

void TestTextConvert::addDecimalColumns()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");
}

// Compares bit for bit, so that a value one unit off or a zero of the wrong
// sign is caught.
void TestTextConvert::checkDecimal()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(bool, converts);
    QFETCH(double, value);

    const auto result = TryStrToFloat(View(text), View(separator));
    QCOMPARE(result.has_value(), converts);
    if (converts) {
        // Seventeen significant digits tell any two doubles apart, so the message shows a
        // difference even between neighbours.
        QVERIFY2(std::bit_cast<std::uint64_t>(*result) == std::bit_cast<std::uint64_t>(value),
                 qPrintable(QString::asprintf("got %.17g, expected %.17g", *result, value)));
    }
}

void TestTextConvert::decimalForm_data()
{
    addDecimalColumns();
    const QByteArray dot = ".";
    const QByteArray comma = ",";

    QTest::newRow("integer") << QByteArray("20") << dot << true << 20.0;
    QTest::newRow("fraction") << QByteArray("20.0") << dot << true << 20.0;
    QTest::newRow("plus sign") << QByteArray("+20") << dot << true << 20.0;
    QTest::newRow("minus sign") << QByteArray("-0.1") << dot << true << -0.1;
    QTest::newRow("spaces around") << QByteArray("  20  ") << dot << true << 20.0;
    QTest::newRow("leading zeros") << QByteArray("007.50") << dot << true << 7.5;
    QTest::newRow("no integer digits") << QByteArray(".5") << dot << true << 0.5;
    QTest::newRow("no fraction digits") << QByteArray("5.") << dot << true << 5.0;
    // A separator counts as a number with no digits on either side and reads as zero. A sign or an
    // exponent without digits or separator in front of it does not, as the failing rows below
    // show.
    QTest::newRow("lone separator") << QByteArray(".") << dot << true << 0.0;
    QTest::newRow("signed lone separator") << QByteArray("-.") << dot << true << -0.0;
    QTest::newRow("exponent") << QByteArray("1e1") << dot << true << 10.0;
    QTest::newRow("capital exponent signed") << QByteArray("25E-1") << dot << true << 2.5;
    QTest::newRow("exponent plus") << QByteArray("1.5e+2") << dot << true << 150.0;
    // An exponent mark with no digits after it, signed or not, counts as an exponent of 0 and does
    // not make the text invalid.
    QTest::newRow("exponent without digits") << QByteArray("2e") << dot << true << 2.0;
    QTest::newRow("exponent sign without digits") << QByteArray("2e-") << dot << true << 2.0;
    QTest::newRow("exponent then spaces") << QByteArray("2e1 ") << dot << true << 20.0;
    QTest::newRow("lone separator with exponent") << QByteArray(".e5") << dot << true << 0.0;
    QTest::newRow("comma separator") << QByteArray("1,5") << comma << true << 1.5;
    QTest::newRow("comma lone separator") << QByteArray(",") << comma << true << 0.0;
    QTest::newRow("multi-byte separator")
        << "1" + kArabicSeparator + "5" << kArabicSeparator << true << 1.5;
    // Spaces, sign, separator and exponent together: -0.5 * 10 = -5.
    QTest::newRow("multi-byte everything")
        << " -" + kArabicSeparator + "5e1 " << kArabicSeparator << true << -5.0;
    QTest::newRow("empty separator means dot") << QByteArray("1.5") << QByteArray() << true << 1.5;

    QTest::newRow("empty") << QByteArray("") << dot << false << 0.0;
    QTest::newRow("spaces only") << QByteArray("   ") << dot << false << 0.0;
    QTest::newRow("empty with empty separator") << QByteArray("") << QByteArray() << false << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << dot << false << 0.0;
    QTest::newRow("exponent alone") << QByteArray("e5") << dot << false << 0.0;
    QTest::newRow("sign and exponent") << QByteArray("+e") << dot << false << 0.0;
    QTest::newRow("leading tab") << QByteArray("\t1") << dot << false << 0.0;
    QTest::newRow("trailing tab") << QByteArray("1\t") << dot << false << 0.0;
    QTest::newRow("trailing line break") << QByteArray("1\n") << dot << false << 0.0;
    QTest::newRow("space after sign") << QByteArray("- 1") << dot << false << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << dot << false << 0.0;
    QTest::newRow("space inside") << QByteArray("1 5") << dot << false << 0.0;
    QTest::newRow("space before exponent") << QByteArray("1 e5") << dot << false << 0.0;
    QTest::newRow("space inside exponent") << QByteArray("1e 5") << dot << false << 0.0;
    QTest::newRow("two exponent signs") << QByteArray("1e+-5") << dot << false << 0.0;
    QTest::newRow("two exponents") << QByteArray("1e5e5") << dot << false << 0.0;
    QTest::newRow("fractional exponent") << QByteArray("1e5.5") << dot << false << 0.0;
    QTest::newRow("two separators") << QByteArray("1..5") << dot << false << 0.0;
    QTest::newRow("dot when comma is the separator") << QByteArray("1.5") << comma << false << 0.0;
    QTest::newRow("thousands separator") << QByteArray("1,000") << dot << false << 0.0;
    QTest::newRow("thousands and comma separator")
        << QByteArray("1.000,5") << comma << false << 0.0;
    QTest::newRow("dot when separator is multi-byte")
        << QByteArray("1.5") << kArabicSeparator << false << 0.0;
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows; unsplit, the 5 would become part of the escape.
    QTest::newRow("half a multi-byte separator") << QByteArray("1\xD9"
                                                               "5")
                                                 << kArabicSeparator << false << 0.0;
    QTest::newRow("full-width digits") << QByteArray("１．５") << dot << false << 0.0;
    // The C library's strtod accepts hexadecimal floats, infinities and nan, so a conversion that
    // simply passes the text on to it would fail these rows.
    QTest::newRow("hexadecimal") << QByteArray("0x1A") << dot << false << 0.0;
    QTest::newRow("hexadecimal float") << QByteArray("0x1p3") << dot << false << 0.0;
    QTest::newRow("dollar hexadecimal") << QByteArray("$1A") << dot << false << 0.0;
    QTest::newRow("infinity") << QByteArray("inf") << dot << false << 0.0;
    QTest::newRow("infinity word") << QByteArray("-Infinity") << dot << false << 0.0;
    QTest::newRow("not a number") << QByteArray("nan") << dot << false << 0.0;
    QTest::newRow("trailing nul") << QByteArray("1\0", 2) << dot << false << 0.0;
}

// Too large a magnitude fails, but too small a one converts to a zero that keeps the sign of the
// text.
void TestTextConvert::decimalRange_data()
{
    addDecimalColumns();
    const QByteArray dot = ".";
    const QByteArray zeros400 = Repeat('0', 400);
    const QByteArray zeros1000 = Repeat('0', 1000);

    QTest::newRow("1e308") << QByteArray("1e308") << dot << true << 1e308;
    QTest::newRow("1e309 overflows") << QByteArray("1e309") << dot << false << 0.0;
    QTest::newRow("1e400 overflows") << QByteArray("1e400") << dot << false << 0.0;
    QTest::newRow("-1e400 overflows") << QByteArray("-1e400") << dot << false << 0.0;
    QTest::newRow("400 integer digits overflow") << "1" + zeros400 << dot << false << 0.0;
    QTest::newRow("1e-400 underflows to 0") << QByteArray("1e-400") << dot << true << 0.0;
    QTest::newRow("-1e-400 underflows to -0") << QByteArray("-1e-400") << dot << true << -0.0;
    QTest::newRow("subnormal") << QByteArray("1e-320") << dot << true << 1e-320;
    QTest::newRow("400 fraction zeros underflow") << "0." + zeros400 + "1" << dot << true << 0.0;
    QTest::newRow("exponent with many leading zeros")
        << QByteArray("1e000000000000000000000001") << dot << true << 10.0;
    // The exponent does not fit in 64 bits and must still act as a huge one of its own sign: this
    // row overflows, the next goes to zero.
    QTest::newRow("exponent beyond 64 bits")
        << QByteArray("1e99999999999999999999") << dot << false << 0.0;
    QTest::newRow("negative exponent beyond 64 bits")
        << QByteArray("1e-99999999999999999999") << dot << true << 0.0;
    // Zero digits win over any exponent, so this must not be reported as overflow.
    QTest::newRow("zero with huge exponent") << QByteArray("0e99999999999") << dot << true << 0.0;
    QTest::newRow("zero with exponent beyond 64 bits")
        << QByteArray("-000.000e99999999999999999999999") << dot << true << -0.0;
    // The digits alone mean 1e1000 and the exponent alone 1e-1000, both outside the range of
    // double. Only the two taken together show that the value is 1.
    QTest::newRow("long integer cancelled by exponent")
        << "1" + zeros1000 + "e-1000" << dot << true << 1.0;
    QTest::newRow("long fraction cancelled by exponent")
        << "0." + zeros1000 + "1e1001" << dot << true << 1.0;
    // Differs from 1/3 by far less than a double can show, so the result is the double nearest to
    // 1/3.
    QTest::newRow("million digits")
        << "0." + Repeat('3', 1'000'000) << dot << true << 0x1.5555555555555p-2;
}

// Strings on which naive conversions go one unit wrong, or worse.
void TestTextConvert::decimalRounding_data()
{
    addDecimalColumns();
    const QByteArray dot = ".";
    const QByteArray zeros1000 = Repeat('0', 1000);

    // Expected values in hexadecimal spell out the bits without a decimal conversion by the
    // compiler. The digits of 0.1 repeat as 1.999...; the first one dropped is a 9, above half of
    // 16, so the last kept digit rounds up to a.
    QTest::newRow("0.1") << QByteArray("0.1") << dot << true << 0x1.999999999999ap-4;
    QTest::newRow("0,1") << QByteArray("0,1") << QByteArray(",") << true << 0x1.999999999999ap-4;
    QTest::newRow("0.3") << QByteArray("0.3") << dot << true << 0x1.3333333333333p-2;
    QTest::newRow("largest subnormal")
        << QByteArray("2.2250738585072011e-308") << dot << true << 0x0.fffffffffffffp-1022;
    QTest::newRow("smallest normal")
        << QByteArray("2.2250738585072012e-308") << dot << true << 0x1p-1022;
    QTest::newRow("smallest subnormal")
        << QByteArray("4.9406564584124654e-324") << dot << true << 0x0.0000000000001p-1022;
    // Half the smallest subnormal is 2^-1075, about 2.47032822920623272e-324. This text lies just
    // under it and gives 0, the next lies just over it and gives 2^-1074.
    QTest::newRow("just below half the smallest subnormal")
        << QByteArray("2.4703282292062327e-324") << dot << true << 0.0;
    QTest::newRow("just above half the smallest subnormal")
        << QByteArray("2.4703282292062328e-324") << dot << true << 0x0.0000000000001p-1022;
    QTest::newRow("largest") << QByteArray("1.7976931348623157e308") << dot << true << DBL_MAX;
    // The limit is halfway between DBL_MAX and 2^1024, about 1.797693134862315808e308. A text
    // ending in 58 lies below it and one ending in 59 above, where rounding would leave the range.
    QTest::newRow("rounds down to largest")
        << QByteArray("1.7976931348623158e308") << dot << true << DBL_MAX;
    QTest::newRow("rounds up past largest")
        << QByteArray("1.7976931348623159e308") << dot << false << 0.0;
    // Doubles from 2^53 = 9007199254740992 upwards are 2 apart. The text ending in 993 is midway
    // between 992 and 994 and goes to 992, whose last bit is even; 995 goes up to 996 for the same
    // reason.
    QTest::newRow("tie to even down") << QByteArray("9007199254740993") << dot << true << 0x1p53;
    QTest::newRow("tie to even up")
        << QByteArray("9007199254740995") << dot << true << 0x1.0000000000002p53;
    // The 1 in the 1001st decimal place lifts the value above the tie, so it rounds up to
    // 9007199254740994. A conversion that drops far digits would take it for the tie.
    QTest::newRow("tie broken by far digit")
        << "9007199254740993." + zeros1000 + "1" << dot << true << 0x1.0000000000001p53;
    // Exactly 1 + 2^-53, midway between 1 and the next double, 1 + 2^-52.
    QTest::newRow("exact tie above 1")
        << QByteArray("1.00000000000000011102230246251565404236316680908203125") << dot << true
        << 1.0;
    QTest::newRow("exact tie above 1 broken by far digit")
        << "1.00000000000000011102230246251565404236316680908203125" + zeros1000 + "1" << dot
        << true << 0x1.0000000000001p0;

    // Ties whose exact digits run to 752 and 768 significant digits.
    const QByteArray halfSmallest = DyadicText(1, 1075);
    QTest::newRow("exactly half the smallest subnormal") << halfSmallest << dot << true << 0.0;
    // The text ends inside the fraction, so the added "01" only makes the value slightly larger,
    // which is enough to round up.
    QTest::newRow("half the smallest subnormal and a far digit")
        << halfSmallest + "01" << dot << true << 0x0.0000000000001p-1022;
    // (2^53 - 1) / 2^1075 is 2^-1022 - 2^-1075, midway between the largest subnormal and the
    // smallest normal number. The normal one has the even last bit and wins.
    QByteArray belowNormal = DyadicText((std::uint64_t{1} << 53) - 1, 1075);
    QTest::newRow("tie below the smallest normal") << belowNormal << dot << true << 0x1p-1022;
    // An odd number times a power of 5 ends in 5, so the last digit becomes 4 without a borrow.
    // The row above keeps its own copy of the text and is not affected.
    belowNormal.back() = static_cast<char>(belowNormal.back() - 1);
    QTest::newRow("just under the tie below the smallest normal")
        << belowNormal << dot << true << 0x0.fffffffffffffp-1022;
}

void TestTextConvert::intToStr_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("text");

    // The braces give each value the column's exact type; Qt Test does not accept a plain int for
    // a qint64 column.
    QTest::newRow("zero") << qint64{0} << QByteArray("0");
    QTest::newRow("positive") << qint64{1500} << QByteArray("1500");
    QTest::newRow("negative") << qint64{-1000} << QByteArray("-1000");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << QByteArray("9223372036854775807");
    // Its magnitude is one more than the largest qint64, so a conversion that first negates the
    // value in the same type would overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << QByteArray("-9223372036854775808");
}

void TestTextConvert::intToStr()
{
    QFETCH(qint64, value);
    QFETCH(QByteArray, text);

    QCOMPARE(QByteArray::fromStdString(IntToStr(value)), text);
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTextConvert)
#include "tst_textconvert.moc"
