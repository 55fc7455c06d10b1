/*
 * Checks the settlement arithmetic and the texts made from it against tables of fixed cases. A
 * case goes in as an input sheet and a rounding unit, and ComputeSettlement gives either a result
 * or an empty optional; the share-text test feeds that result straight on to FormatShareText,
 * while the hint test starts from results written by hand. Two smaller tables pin the pieces the
 * arithmetic rests on: turning a multiplier into whole units and turning a list index into a
 * rounding unit. The worked example's expected figures come from one shared source, so the
 * settlement, hint and share-text tables cannot drift apart on it.
 */
#include "base/TextConvert.h"
#include "settlement/ComputeSettlement.h"
#include "settlement/SettlementText.h"

#include "InputBuilder.h"
#include "WorkedExample.h"

#include <QTest>

#include <optional>
#include <string>

using pocheta::ComputeSettlement;
using pocheta::Rounding;
using pocheta::RowCount;
using pocheta::SettlementInput;
using pocheta::SettlementResult;

using OptionalResult = std::optional<SettlementResult>;
// Qt Test keeps table cells by meta-type, so a type used with addColumn and QFETCH is declared
// here, at global scope and ahead of its first use.
Q_DECLARE_METATYPE(SettlementInput)
Q_DECLARE_METATYPE(SettlementResult)
Q_DECLARE_METATYPE(OptionalResult)
Q_DECLARE_METATYPE(pocheta::Rounding)

namespace pocheta {
// QCOMPARE finds this overload by argument-dependent lookup, so it has to live in the same
// namespace as SettlementResult. Without it a failed comparison could not print the two results.
char *toString(const SettlementResult &r)
{
    QString text = QStringLiteral("Pay");
    for (auto pay : r.PayPerPerson)
        text += QStringLiteral(" %1").arg(pay);
    text += QStringLiteral(" | Heads %1 Collected %2 Balance %3")
                .arg(r.TotalHeadCount)
                .arg(r.TotalCollected)
                .arg(r.Balance);
    // Qt Test frees the returned text with delete[], so it must be a heap copy such as qstrdup
    // makes; a pointer into the temporary QByteArray would dangle.
    return qstrdup(text.toUtf8().constData());
}
} // namespace pocheta

namespace {

using In = pocheta::test::InputBuilder;

// Builds an expected result in the order payment per person, heads, collected, balance. Balance is
// collected minus the bill, so it is positive when too much was gathered: 10300 collected for a
// bill of 10000 gives 300.
SettlementResult Out(std::array<std::int64_t, RowCount> pay, std::int32_t heads,
                     std::int64_t collected, std::int64_t balance)
{
    return {pay, heads, collected, balance};
}

// What the worked example must give, from the file every test of it reads.
SettlementResult ExampleOut()
{
    // The example holds its figures as text, because the text tests compare the same strings. They
    // are turned into numbers here, and text that is not a number would silently become 0.
    const auto &example = pocheta::test::WorkedExampleExpected();
    std::array<std::int64_t, RowCount> pay{};
    // Reads one payment for each row of the sheet, so the list needs at least RowCount entries,
    // unused rows included.
    for (std::size_t i = 0; i < pay.size(); ++i)
        pay[i] = example.payments[static_cast<qsizetype>(i)].toLongLong();
    return Out(pay, example.heads.toInt(), example.collected.toLongLong(),
               example.change.toLongLong());
}

// An empty optional, expected wherever the sheet has no share units to divide the amount by.
const OptionalResult DivisionByZero;

constexpr Rounding Ten = Rounding::Ten;
constexpr Rounding Hundred = Rounding::Hundred;
constexpr Rounding FiveHundred = Rounding::FiveHundred;
constexpr Rounding Thousand = Rounding::Thousand;
constexpr Rounding TenThousand = Rounding::TenThousand;

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. The pairs are matched by name alone, so both must be renamed together.
class TestCompute : public QObject {
    Q_OBJECT

private slots:
    void settles_data();
    void settles();
    void shareUnits_data();
    void shareUnits();
    void roundingUnit_data();
    void roundingUnit();
    void formats_data();
    void formats();
    void sharesText_data();
    void sharesText();
};

// The expected figures follow one calculation. The bill less any contribution is divided by the
// sum of units times people, dropping the remainder; a person pays that times their units, rounded
// down to the rounding unit. A shortfall is then spread over the people not excluded, in whole
// rounding units each, enough to cover it.
void TestCompute::settles_data()
{
    QTest::addColumn<SettlementInput>("input");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<OptionalResult>("expected");

    // Units are 30 × 1 + 10 × 3 + 5 × 2 = 70, and 10000 / 70 gives 142. The shares 4260, 1420 and
    // 710 round down to 4200, 1400 and 700, which collects 9800. The missing 200 is covered by one
    // more 100 from each of six people. Later cases copy this sheet and change it.
    const auto example1 = In(10000).row(1, 3.0, 1).row(2, 1.0, 3).row(3, 0.5, 2);
    QTest::newRow("example 1: top-up of one unit")
        << SettlementInput(In(example1).totals(6, 6)) << Hundred << OptionalResult(ExampleOut());
    // Setting row 1 again replaces it, now marked as excluded. The second number in totals is the
    // count of people who share the top-up, hence 5 of 6 here.
    QTest::newRow("example 2: excluded row keeps its rounded-down payment")
        << SettlementInput(In(example1).row(1, 3.0, 1, true).totals(6, 5)) << Hundred
        << OptionalResult(Out({4200, 1500, 800, 0, 0, 0}, 6, 10300, 300));
    // The contribution fills the first payment and leaves 7000 to split over 40 units, 175 each.
    // Shares of 1750 and 875 round down to 1700 and 800, leaving 300 short, so five people add 100
    // each. Collected includes the 3000.
    QTest::newRow("example 3: contribution")
        << SettlementInput(In(10000).contribution(3000).row(2, 1.0, 3).row(3, 0.5, 2).totals(5, 5))
        << Hundred << OptionalResult(Out({3000, 1800, 900, 0, 0, 0}, 5, 10200, 200));
    QTest::newRow("example 4: exact, no top-up")
        << SettlementInput(In(9000).row(1, 1.0, 3).totals(3, 3)) << Thousand
        << OptionalResult(Out({3000, 0, 0, 0, 0, 0}, 3, 9000, 0));
    // 25000 / 40 is 625, so a share of 6250 rounds down to 0 and the whole bill is left to the
    // top-up. One unit from each of four people gives 40000, far above the bill.
    QTest::newRow("example 5: coarse unit")
        << SettlementInput(In(25000).row(1, 1.0, 4).totals(4, 4)) << TenThousand
        << OptionalResult(Out({10000, 0, 0, 0, 0, 0}, 4, 40000, 15000));
    // 0.05 counts as zero units, so row 2 has no share of its own, but its person still joins the
    // top-up. 1050 / 20 is 52, 520 rounds down to 500, and the missing 50 costs all three people
    // 100.
    QTest::newRow("example 6: multiplier below 0.1 gets the top-up")
        << SettlementInput(In(1050).row(1, 1.0, 2).row(2, 0.05, 1).totals(3, 3)) << Hundred
        << OptionalResult(Out({600, 100, 0, 0, 0, 0}, 3, 1300, 250));
    // 1000 / 201 is 4, giving 800 and 4, the latter rounded down to 0. The 200 missing is 10 units
    // of ten yen for each of two people, so a top-up limited to one unit would fail here.
    QTest::newRow("example 7: top-up of several units")
        << SettlementInput(In(1000).row(1, 20.0, 1).row(2, 0.1, 1).totals(2, 2)) << Ten
        << OptionalResult(Out({900, 100, 0, 0, 0, 0}, 2, 1000, 0));
    // Neither 0.7 nor 0.3 is exact in binary, so a conversion that lost a unit would change the
    // split.
    QTest::newRow("example 8: 0.7 and 0.3 give 7 and 3 units")
        << SettlementInput(In(1000).row(1, 0.7, 1).row(2, 0.3, 1).totals(2, 2)) << Ten
        << OptionalResult(Out({700, 300, 0, 0, 0, 0}, 2, 1000, 0));
    // Division and rounding both go towards zero: -1000 / 30 is -33, and -330 becomes -300. The
    // -900 collected is already above the bill, so there is no top-up.
    QTest::newRow("example 9: negative bill")
        << SettlementInput(In(-1000).row(1, 1.0, 3).totals(3, 3)) << Hundred
        << OptionalResult(Out({-300, 0, 0, 0, 0, 0}, 3, -900, 100));

    QTest::newRow("five-hundred-yen unit: example 1's sheet")
        << SettlementInput(In(example1).totals(6, 6))
        << FiveHundred
        // 4260, 1420 and 710 round down to 4000, 1000 and 500; 8000 collected, 2000 short.
        << OptionalResult(Out({4500, 1500, 1000, 0, 0, 0}, 6, 11000, 1000));
    QTest::newRow("five-hundred-yen unit: contribution")
        << SettlementInput(In(10000).contribution(3000).row(2, 1.0, 3).row(3, 0.5, 2).totals(5, 5))
        << FiveHundred
        // 1750 and 875 round down to 1500 and 500; 5500 collected of 7000.
        << OptionalResult(Out({3000, 2000, 1000, 0, 0, 0}, 5, 11000, 1000));
    QTest::newRow("five-hundred-yen unit: two units for the one included person")
        << SettlementInput(In(9999).row(1, 20.0, 2, true).row(2, 0.1, 1).totals(3, 1))
        << FiveHundred
        // 401 units at 24 yen: 4800 rounds down to 4500, 24 to 0; 999 short.
        << OptionalResult(Out({4500, 1000, 0, 0, 0, 0}, 3, 10000, 1));

    // Rows 2 and 3 each lack people or a multiplier and stay out of both the units and the top-up.
    // The 4 people of row 3 are not in the totals either, and the head count expected is the one
    // given there.
    QTest::newRow("rows without people or multiplier pay 0 and get no top-up")
        << SettlementInput(In(1000).row(1, 1.0, 3).row(2, 5.0, 0).row(3, 0.0, 4).totals(3, 3))
        << Hundred << OptionalResult(Out({400, 0, 0, 0, 0, 0}, 3, 1200, 200));
    // 5 / 40 is 0, so nobody has a share before the top-up. Ten yen from each of three people then
    // covers the 5.
    QTest::newRow("amount below the share units: top-up alone")
        << SettlementInput(In(5).row(1, 2.0, 1).row(2, 1.0, 2).totals(3, 3)) << Ten
        << OptionalResult(Out({10, 10, 0, 0, 0, 0}, 3, 30, 25));
    // Taking away -500 raises the amount to split to 1500, or 50 for each of 30 units. The first
    // payment stays -500, which brings the collected sum back to 1000.
    QTest::newRow("negative contribution enlarges the amount")
        << SettlementInput(In(1000).contribution(-500).row(2, 1.0, 3).totals(3, 3)) << Hundred
        << OptionalResult(Out({-500, 500, 0, 0, 0, 0}, 3, 1000, 0));
    // Row 1's 20.0 for 5 people would add 1000 units if it were counted. Only row 2's 30 units
    // divide the remaining 900, giving 300 each.
    QTest::newRow("contribution mode ignores row 1's numbers")
        << SettlementInput(In(1000).contribution(100).row(1, 20.0, 5).row(2, 1.0, 3).totals(3, 3))
        << Hundred << OptionalResult(Out({100, 300, 0, 0, 0, 0}, 3, 1000, 0));
    QTest::newRow("no row in use") << SettlementInput(In(10000)) << Hundred << DivisionByZero;
    // People are present, but 0.09 and 0.05 both give zero units, so the divisor is still zero.
    QTest::newRow("every multiplier below 0.1")
        << SettlementInput(In(10000).row(1, 0.09, 2).row(2, 0.05, 3).totals(5, 5)) << Hundred
        << DivisionByZero;
    QTest::newRow("contribution mode, only row 1 has units")
        << SettlementInput(In(10000).contribution(100).row(1, 1.0, 3).totals(0, 0)) << Hundred
        << DivisionByZero;

    // Amounts beyond 32 bits stay exact.
    QTest::newRow("contribution int min splits 2152483648")
        << SettlementInput(In(5000000).contribution(-2147483647 - 1).row(2, 1.0, 1).totals(1, 1))
        << Hundred
        << OptionalResult(Out({-2147483647LL - 1, 2152483700, 0, 0, 0, 0}, 1, 5000052, 52));
    // The lowest int is written as -2147483647 - 1 because 2147483648 on its own does not fit an
    // int.
    QTest::newRow("contribution int min, full sheet of 20.0")
        << SettlementInput(In(5000000)
                               .contribution(-2147483647 - 1)
                               .row(2, 20.0, 100)
                               .row(3, 20.0, 100)
                               .row(4, 20.0, 100)
                               .row(5, 20.0, 100)
                               .row(6, 20.0, 100)
                               .totals(500, 500))
        << Hundred
        // 2152483648 / 100000 = 21524 per unit, 4304800 a person, 500 people 2152400000;
        // shortfall 83648 over 500 people of 100 yen: 2 units each.
        << OptionalResult(Out({-2147483647LL - 1, 4305000, 4305000, 4305000, 4305000, 4305000}, 500,
                              2152500000LL - 2147483648LL, 2152500000LL - 2152483648LL));
    // -10737400 is already a multiple of ten, and 200 people make -2147480000. That lies 3648
    // above the bill, so nothing is added.
    QTest::newRow("bill int min, many people")
        << SettlementInput(In(-2147483647 - 1).row(1, 20.0, 100).row(2, 20.0, 100).totals(200, 200))
        << Ten
        // -2147483648 / 40000 = -53687 per unit, -10737400 a person.
        << OptionalResult(Out({-10737400, -10737400, 0, 0, 0, 0}, 200, -2147480000, 3648));
}

// The two optionals are compared for presence first. A failed QCOMPARE leaves the function, so
// both hold a value by the time they are dereferenced.
void TestCompute::settles()
{
    QFETCH(SettlementInput, input);
    QFETCH(Rounding, rounding);
    QFETCH(OptionalResult, expected);

    const auto result = ComputeSettlement(input, rounding);
    QCOMPARE(result.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*result, *expected);
}

void TestCompute::shareUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");

    // Every one-decimal multiplier, read from its text as the window gives it.
    for (int tenths = 0; tenths <= 200; ++tenths)
        QTest::addRow("%d.%d", tenths / 10, tenths % 10)
            << QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10) << tenths;
    // Digits past the first decimal are dropped, not rounded: 19.999 gives 199 units, not 200, and
    // 0.09 gives none.
    const std::pair<const char *, int> threeDecimals[] = {
        {"0.05", 0},  {"0.09", 0},    {"0.15", 1},    {"1.25", 12},
        {"0.999", 9}, {"19.99", 199}, {"19.999", 199}};
    for (const auto &[text, units] : threeDecimals)
        QTest::newRow(text) << QString::fromLatin1(text) << units;
}

void TestCompute::shareUnits()
{
    QFETCH(QString, text);
    QFETCH(int, units);

    // The multiplier is parsed from text instead of being written as a number, so parsing and unit
    // conversion are checked together. A tiny error in the parsed value could cost a unit.
    const auto multiplier = pocheta::TryStrToFloat(text.toStdString(), ".");
    QVERIFY(multiplier.has_value());
    QCOMPARE(pocheta::ShareUnits(*multiplier), units);
}

void TestCompute::roundingUnit_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("unit");

    // Index -1, and an index past the last entry, both fall back to the coarsest unit, 10000, so
    // an invalid selection still yields a usable divisor.
    QTest::newRow("no selection") << -1 << 10000;
    QTest::newRow("ten") << 0 << 10;
    QTest::newRow("hundred") << 1 << 100;
    QTest::newRow("five hundred") << 2 << 500;
    QTest::newRow("thousand") << 3 << 1000;
    QTest::newRow("ten thousand") << 4 << 10000;
    QTest::newRow("beyond the list") << 5 << 10000;
}

void TestCompute::roundingUnit()
{
    QFETCH(int, index);
    QFETCH(int, unit);
    QCOMPARE(pocheta::RoundingUnit(pocheta::RoundingAt(index)), unit);
}

void TestCompute::formats_data()
{
    QTest::addColumn<SettlementResult>("result");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QStringList>("roleHints");
    QTest::addColumn<QString>("totalHint");
    QTest::addColumn<QString>("balanceHint");

    // The opening bracket is half-width and the closing one full-width. Comparisons are character
    // by character, so this literal and the hints that repeat it must keep that mix.
    const QString none = QStringLiteral("(指定なし）");
    const auto &example = pocheta::test::WorkedExampleExpected();
    // The example names only its rows in use, so three fillers bring the roles to six. Its
    // payments and hints are read for all six rows as they are.
    QTest::newRow("example 1") << ExampleOut() << (example.roles + QStringList{none, none, none})
                               << example.payments << example.roleHints << example.totalHint
                               << example.changeHint;
    QTest::newRow("example 3, contribution")
        << Out({3000, 1800, 900, 0, 0, 0}, 5, 10200, 200) << QStringList{QStringLiteral("カンパ"),
                                                                         QStringLiteral("男の人"),
                                                                         QStringLiteral("女の人"),
                                                                         none,
                                                                         none,
                                                                         none}
        << QStringList{"3000", "1800", "900", "0", "0", "0"}
        << QStringList{QStringLiteral("カンパは、3000円です"),
                       QStringLiteral("男の人は、1800円です"),
                       QStringLiteral("女の人は、900円です"),
                       QStringLiteral("(指定なし）は、0円です"),
                       QStringLiteral("(指定なし）は、0円です"),
                       QStringLiteral("(指定なし）は、0円です")}
        << QStringLiteral("5人で10200円の支払いです") << QStringLiteral("残金は200円です");
    // The result is made up by hand to reach texts a usual sheet would not show: a negative
    // balance and an amount above 32 bits. An empty role gives a hint that starts directly with
    // the particle, with no filler put in its place.
    QTest::newRow("negative contribution, typed role text, beyond 32 bits")
        << Out({-500, 2152483700, 0, 0, 0, 0}, 1, 2152483200, -12)
        << QStringList{QStringLiteral("カンパ"),
                       QStringLiteral("幹事 の 友達"),
                       QString(),
                       none,
                       none,
                       none}
        << QStringList{"-500", "2152483700", "0", "0", "0", "0"}
        << QStringList{QStringLiteral("カンパは、-500円です"),
                       QStringLiteral("幹事 の 友達は、2152483700円です"),
                       QStringLiteral("は、0円です"),
                       QStringLiteral("(指定なし）は、0円です"),
                       QStringLiteral("(指定なし）は、0円です"),
                       QStringLiteral("(指定なし）は、0円です")}
        << QStringLiteral("1人で2152483200円の支払いです") << QStringLiteral("残金は-12円です");
}

void TestCompute::formats()
{
    QFETCH(SettlementResult, result);
    QFETCH(QStringList, roles);
    QFETCH(QStringList, payments);
    QFETCH(QStringList, roleHints);
    QFETCH(QString, totalHint);
    QFETCH(QString, balanceHint);

    // The formatter takes plain strings, one for each row, so the roles column of every case must
    // hold at least RowCount entries.
    std::array<std::string, RowCount> roleTexts;
    for (int row = 0; row < RowCount; ++row)
        roleTexts[row] = roles[row].toStdString();
    const auto text = pocheta::FormatSettlement(result, roleTexts);

    for (int row = 0; row < RowCount; ++row) {
        QCOMPARE(QString::fromStdString(text.Payment[row]), payments[row]);
        QCOMPARE(QString::fromStdString(text.RoleHint[row]), roleHints[row]);
    }
    // QString::number writes bare digits with a leading minus where needed, so these checks also
    // rule out digit grouping.
    QCOMPARE(QString::fromStdString(text.TotalHeadCount), QString::number(result.TotalHeadCount));
    QCOMPARE(QString::fromStdString(text.TotalCollected), QString::number(result.TotalCollected));
    QCOMPARE(QString::fromStdString(text.Balance), QString::number(result.Balance));
    QCOMPARE(QString::fromStdString(text.TotalHint), totalHint);
    QCOMPARE(QString::fromStdString(text.BalanceHint), balanceHint);
}

// The share text carries the numbers of the settlement itself, so each case is
// settled first and then written out.
void TestCompute::sharesText_data()
{
    QTest::addColumn<SettlementInput>("input");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral("(指定なし）");
    QTest::newRow("worked example")
        << SettlementInput(In(10000).row(1, 3.0, 1).row(2, 1.0, 3).row(3, 0.5, 2).totals(6, 6))
        << Hundred << QStringList{QStringLiteral("部長さん"),
                                  QStringLiteral("男の人"),
                                  QStringLiteral("女の人"),
                                  none,
                                  none,
                                  none}
        << pocheta::test::WorkedExampleExpected().shareText();
    // The contribution is written after the rows with people, without a head count, and row 1 gets
    // no line of its own there. The per-person amounts are those after the top-up: 1800 and 900.
    QTest::newRow("contribution on its own line")
        << SettlementInput(In(10000).contribution(3000).row(2, 1.0, 3).row(3, 0.5, 2).totals(5, 5))
        << Hundred << QStringList{QStringLiteral("カンパ"),
                                  QStringLiteral("男の人"),
                                  QStringLiteral("女の人"),
                                  none,
                                  none,
                                  none}
        << QStringLiteral("お会計 10000円（百円単位）\n"
                          "男の人 1800円 × 3人\n"
                          "女の人 900円 × 2人\n"
                          "カンパ 3000円\n"
                          "合計 5人 10200円\n"
                          "今回の残金 200円");
    // Row 3 is excluded from the ten-yen top-up; row 4 has people but no
    // multiplier and row 5 a multiplier but nobody, so neither is in use.
    QTest::newRow("excluded row, top-up, rows not in use left out")
        << SettlementInput(In(1000)
                               .row(1, 20.0, 1)
                               .row(2, 0.1, 1)
                               .row(3, 1.0, 1, true)
                               .row(4, 0.0, 2)
                               .row(5, 2.0, 0)
                               .totals(3, 2))
        << Ten
        << QStringList{QStringLiteral("会長さん"), QStringLiteral("こども"), QStringLiteral("先輩"),
                       QStringLiteral("男の人"),   QStringLiteral("女の人"), none}
        << QStringLiteral("お会計 1000円（十円単位）\n"
                          "会長さん 880円 × 1人\n"
                          "こども 80円 × 1人\n"
                          "先輩 40円 × 1人\n"
                          "合計 3人 1000円\n"
                          "今回の残金 0円");
    // 7000 / 50 is 140, so the shares 1400 and 2100 round down to 1000 and 2000. That is 1000
    // short, and four people add 500 each. Row 2 is in use, so it is listed even though its role
    // is the unspecified text.
    QTest::newRow("typed role text, 500-yen unit")
        << SettlementInput(In(7000).row(1, 1.0, 2).row(2, 1.5, 2).totals(4, 4)) << FiveHundred
        << QStringList{QStringLiteral("幹事 の 友達"),
                       QStringLiteral("(指定なし）"),
                       none,
                       none,
                       none,
                       none}
        << QStringLiteral("お会計 7000円（五百円単位）\n"
                          "幹事 の 友達 1500円 × 2人\n"
                          "(指定なし） 2500円 × 2人\n"
                          "合計 4人 8000円\n"
                          "今回の残金 1000円");
    // A share of -330 rounds towards zero to 0, so nothing is collected and the balance is 0 -
    // (-1000) = 1000. The row is still listed, since being in use depends on people and
    // multiplier, not on the payment.
    QTest::newRow("ten-thousand unit, negative bill")
        << SettlementInput(In(-1000).row(1, 1.0, 3).totals(3, 3)) << TenThousand
        << QStringList{QStringLiteral("男の人"), none, none, none, none, none}
        << QStringLiteral("お会計 -1000円（１万円単位）\n"
                          "男の人 0円 × 3人\n"
                          "合計 3人 0円\n"
                          "今回の残金 1000円");
    // The row whose multiplier is below 0.1 is still in use: it pays the
    // top-up alone. A contribution below zero is written with its sign.
    QTest::newRow("thousand unit, multiplier below 0.1, negative contribution")
        << SettlementInput(In(10000).contribution(-500).row(2, 1.0, 3).row(3, 0.05, 1).totals(4, 4))
        << Thousand << QStringList{QStringLiteral("カンパ"),
                                   QStringLiteral("男の人"),
                                   QStringLiteral("こども"),
                                   none,
                                   none,
                                   none}
        << QStringLiteral("お会計 10000円（千円単位）\n"
                          "男の人 4000円 × 3人\n"
                          "こども 1000円 × 1人\n"
                          "カンパ -500円\n"
                          "合計 4人 12500円\n"
                          "今回の残金 2500円");
}

void TestCompute::sharesText()
{
    QFETCH(SettlementInput, input);
    QFETCH(Rounding, rounding);
    QFETCH(QStringList, roles);
    QFETCH(QString, expected);

    const OptionalResult result = ComputeSettlement(input, rounding);
    // Every case here must be solvable. This stops the test before the result is dereferenced
    // below.
    QVERIFY(result);
    std::array<std::string, RowCount> roleTexts;
    for (int row = 0; row < RowCount; ++row)
        roleTexts[row] = roles[row].toStdString();
    // The text needs the input as well as the result, as the bill and the people in each row are
    // not part of the result. The rounding must be the one used to settle, because the first line
    // names it.
    QCOMPARE(QString::fromStdString(pocheta::FormatShareText(input, *result, roleTexts, rounding)),
             expected);
}

// No application object is created, as these tests need neither an event loop nor a window. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_APPLESS_MAIN(TestCompute)
#include "tst_compute.moc"
