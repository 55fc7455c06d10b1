/*
 * Checks the reading and the splitting of sheets on random input. The first test builds valid
 * sheets together with their intended numbers, sends the texts through ReadSettlementInput and
 * ComputeSettlement, and compares the result with Recompute, a second calculation in integers, and
 * with rules that must hold for any split. The second test feeds odd texts and checks that the
 * reports come in an allowed order and that an accepted input keeps its ranges. Both count the
 * cases they reached, so a generator that has drifted fails too.
 */
#include "base/TextConvert.h"
#include "settlement/ComputeSettlement.h"
#include "settlement/ReadSettlementInput.h"

#include <QTest>

#include <cinttypes>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace pocheta;

namespace {

// A fixed seed repeats the same sheets on each run, so the round number in a failure message finds
// the case again. The distributions are not fixed by the C++ standard, so another standard library
// may draw other sheets.
constexpr std::uint32_t Seed = 20261216;
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Plain 64-bit arithmetic: every value of a valid sheet stays far below 2^62.
struct Expected {
    std::array<std::int64_t, RowCount> roundedDown{};
    std::array<std::int64_t, RowCount> pay{};
    std::int64_t collected = 0;
    std::int64_t balance = 0;
    std::int64_t amountToSplit = 0;
    std::int64_t perPersonTopUp = 0;
};

// The rounding unit of each item of the rounding group, from its caption; any
// other index means 10000 yen.
std::int64_t UnitOf(int roundingIndex)
{
    constexpr std::int64_t units[] = {10, 100, 500, 1000, 10000};
    return roundingIndex >= 0 && roundingIndex < 5 ? units[roundingIndex] : 10000;
}

std::int64_t TowardZeroMultiple(std::int64_t value, std::int64_t unit)
{
    // Works on the magnitude and puts the sign back, so -330 in units of 100 becomes -300 and not
    // -400.
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t rounded = magnitude - magnitude % unit;
    return value < 0 ? -rounded : rounded;
}

// The split worked out again from the sheet's own numbers: share units come from the
// multiplier in thousandths, not from a floating-point product.
std::optional<Expected> Recompute(const SettlementInput &in,
                                  const std::array<std::int64_t, RowCount> &thousandths,
                                  std::int64_t unit)
{
    // With multipliers 3.0, 1.0 and 0.5 for 1, 3 and 2 people, a bill of 10000 and a unit of 100:
    // 70 units at 142 each, shares of 4200, 1400 and 700, 9800 collected, then 100 more for each
    // of 6 people, which makes 10400.
    Expected e;
    const int first = in.ContributionMode ? 1 : 0;
    e.amountToSplit = std::int64_t{in.Bill} - (in.ContributionMode ? in.ContributionAmount : 0);
    std::array<std::int64_t, RowCount> units{};
    std::int64_t totalUnits = 0;
    std::int64_t topUpHeads = 0;
    for (int row = first; row < RowCount; ++row) {
        if (in.HeadCount[row] == 0)
            continue;
        // One unit is a whole tenth of the multiplier: 1550 thousandths give 15 units, and
        // anything below 0.1 gives 0.
        units[row] = thousandths[row] / 100;
        totalUnits += units[row] * in.HeadCount[row];
        // A row at 0.05 has no units but still counts here, since the top-up asks for a multiplier
        // above zero and not for a share.
        if (thousandths[row] > 0 && !in.Excluded[row])
            topUpHeads += in.HeadCount[row];
    }
    if (totalUnits == 0)
        return std::nullopt;
    const std::int64_t price = e.amountToSplit / totalUnits;
    std::int64_t before = 0;
    for (int row = first; row < RowCount; ++row) {
        e.roundedDown[row] = TowardZeroMultiple(units[row] * price, unit);
        before += e.roundedDown[row] * in.HeadCount[row];
    }
    // Rounds the top-up up to a whole unit: 200 missing with 5 people and a unit of 100 gives (200
    // + 500 - 1) / 500 = 1 step. topUpHeads must not be 0 here; RandomValidSheet sees to that by
    // leaving one row in use unchecked. A negative amount cut toward zero already collects enough
    // and skips this.
    if (e.amountToSplit > before)
        e.perPersonTopUp =
            (e.amountToSplit - before + topUpHeads * unit - 1) / (topUpHeads * unit) * unit;
    for (int row = first; row < RowCount; ++row) {
        e.pay[row] = e.roundedDown[row];
        if (in.HeadCount[row] > 0 && thousandths[row] > 0 && !in.Excluded[row])
            e.pay[row] += e.perPersonTopUp;
        e.collected += e.pay[row] * in.HeadCount[row];
    }
    if (in.ContributionMode) {
        e.pay[0] = in.ContributionAmount;
        e.collected += in.ContributionAmount;
    }
    e.balance = e.collected - in.Bill;
    return e;
}

std::int64_t Uniform(std::mt19937 &rng, std::int64_t low, std::int64_t high)
{
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

bool Chance(std::mt19937 &rng, int percent)
{
    return Uniform(rng, 0, 99) < percent;
}

std::string Spaces(std::mt19937 &rng)
{
    return Chance(rng, 10) ? std::string(Uniform(rng, 1, 3), ' ') : std::string();
}

// An integer in one of the forms the integer text form accepts.
std::string IntegerText(std::mt19937 &rng, std::int32_t value)
{
    switch (Uniform(rng, 0, 9)) {
    case 0: {
        char hex[16];
        // Negative values go out as their 32-bit pattern: -1 becomes $FFFFFFFF, which must read
        // back as -1.
        std::snprintf(hex, sizeof hex, "$%" PRIX32, static_cast<std::uint32_t>(value));
        return hex;
    }
    case 1:
        // A negative number already has its sign, so no plus or zeros go in front.
        return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
    case 2:
        return value >= 0 ? "000" + std::to_string(value) : std::to_string(value);
    default:
        // Blanks are added in front but not behind, because a head count or a contribution with a
        // trailing blank does not convert.
        return Spaces(rng) + std::to_string(value);
    }
}

// A random sheet that passes every check, with its intended numbers.
struct ValidSheet {
    SheetTexts texts;
    std::int32_t bill = 0;
    std::int32_t contribution = 0;
    std::array<std::int64_t, RowCount> thousandths{}; // multiplier times 1000
    std::array<std::int32_t, RowCount> heads{};
    int roundingIndex = 1;
};

// Draws small, ordinary, negative and limit values, up to 5000000. None of the ranges holds 0,
// since a bill of 0 would be reported.
std::int32_t RandomAmount(std::mt19937 &rng)
{
    switch (Uniform(rng, 0, 5)) {
    case 0:
        return static_cast<std::int32_t>(Uniform(rng, 1, 100));
    case 1:
        return static_cast<std::int32_t>(Uniform(rng, 1, 100000));
    case 2:
        return static_cast<std::int32_t>(Uniform(rng, 1, 5000000));
    case 3:
        return static_cast<std::int32_t>(Uniform(rng, -5000000, -1));
    case 4:
        return static_cast<std::int32_t>(Uniform(rng, IntMin, -1));
    default: {
        const std::int32_t edges[] = {1, -1, 5000000, 4999999, IntMin, IntMin + 1};
        return edges[Uniform(rng, 0, 5)];
    }
    }
}

ValidSheet RandomValidSheet(std::mt19937 &rng)
{
    ValidSheet s;
    const bool comma = Chance(rng, 20);
    const char separator = comma ? ',' : '.';
    s.texts.DecimalSeparator = std::string(1, separator);
    s.roundingIndex = static_cast<int>(Uniform(rng, -2, 6));

    const bool contribution = Chance(rng, 30);
    int roleIndex1 = contribution ? 1 : static_cast<int>(Uniform(rng, -1, 16));
    // Entry 1 of row 1 is the contribution; a draw that hits it outside that mode moves to 17, so
    // the flag alone decides the mode.
    if (!contribution && roleIndex1 == 1)
        roleIndex1 = 17;
    s.texts.Role1 = LookupRole(1, roleIndex1).Kind;

    s.bill = RandomAmount(rng);
    // The contribution has to stay below the bill, and nothing fits below the lowest 32-bit value.
    if (contribution && s.bill == IntMin)
        s.bill = 1;
    // The bill, unlike a head count, may also end in blanks and control characters.
    s.texts.Bill = Spaces(rng) + IntegerText(rng, s.bill) + (Chance(rng, 10) ? "\t\n" : "");

    for (int row = 0; row < RowCount; ++row) {
        std::int64_t thousandths = 0;
        switch (Uniform(rng, 0, 5)) {
        case 0:
            break;
        case 1:
            thousandths = Uniform(rng, 1, 99); // below 0.1
            break;
        case 2:
            thousandths = Uniform(rng, 0, 20000);
            break;
        default:
            thousandths = Uniform(rng, 0, 200) * 100;
            break;
        }
        std::int32_t heads = Chance(rng, 25) ? 0 : static_cast<std::int32_t>(Uniform(rng, 1, 100));
        if (contribution && row == 0) {
            // The contribution entry locks row 1 on "1.0" and "0".
            thousandths = 1000;
            heads = 0;
        }
        s.thousandths[row] = thousandths;
        s.heads[row] = heads;

        std::string text = std::to_string(thousandths / 1000) + separator;
        // Adding 1000 and dropping the first digit keeps the leading zeros: 50 becomes 1050 and
        // then "050".
        const std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
        // Whole tenths are written with one digit, so 1500 gives 1.5 and 1550 gives 1.550.
        text += thousandths % 100 != 0 ? fraction : fraction.substr(0, 1);
        s.texts.Multiplier[row] = Spaces(rng) + text + Spaces(rng);
        s.texts.HeadCount[row] = IntegerText(rng, heads);
        s.texts.Checked[row] = Chance(rng, 30);
    }
    // Keep one row in use off the exclusions.
    int lastInUse = -1;
    bool anyIncluded = false;
    for (int row = 0; row < RowCount; ++row) {
        if (s.heads[row] > 0 && s.thousandths[row] > 0) {
            lastInUse = row;
            anyIncluded = anyIncluded || !s.texts.Checked[row];
        }
    }
    // If all rows in use are checked the sheet would be reported, so the last of them is cleared.
    if (lastInUse >= 0 && !anyIncluded)
        s.texts.Checked[lastInUse] = false;

    if (contribution) {
        // At most 5,000,000 and below the bill; the lowest value may leave a difference beyond 32
        // bits.
        const std::int64_t high = std::min<std::int64_t>(5000000, std::int64_t{s.bill} - 1);
        std::int64_t amount = 0;
        switch (Uniform(rng, 0, 3)) {
        case 0:
            amount = IntMin;
            break;
        case 1:
            amount = std::max<std::int64_t>(IntMin, high - Uniform(rng, 0, 100));
            break;
        default:
            amount = Uniform(rng, std::max<std::int64_t>(IntMin, high - 6000000), high);
            break;
        }
        s.contribution = static_cast<std::int32_t>(amount);
        s.texts.Contribution = IntegerText(rng, s.contribution);
    } else {
        // Would be reported if it were read, so a sheet without reports shows that the field is
        // left alone outside contribution mode.
        s.texts.Contribution = "abc";
    }
    return s;
}

// Texts picked from the odd and the wrong, to reach every report sequence.
SheetTexts RandomOddSheet(std::mt19937 &rng)
{
    static const char *const bills[] = {"0",     "",       "abc",       "5000001",    "1000",
                                        "-1000", " 1000 ", "$FFFFFFFF", "2147483648", "-2147483648",
                                        "12.5"};
    static const char *const multipliers[] = {"1.0", "0.0", "20.0",  "21",   "-1", "x",
                                              "",    ".",   "1e400", "0.05", "2e", " 3 "};
    static const char *const heads[] = {"1", "0",  "100", "101",        "-1",
                                        "",  "3 ", "$A",  "2147483647", "5"};
    static const char *const contributions[] = {"0",   "abc",         "5000001", "-500",
                                                "999", "-2147483648", " 1",      "1000"};
    auto pick = [&](const auto &list) { return list[Uniform(rng, 0, std::size(list) - 1)]; };

    SheetTexts texts;
    texts.Bill = pick(bills);
    for (int row = 0; row < RowCount; ++row) {
        // Most texts stay good, because a multiplier report ends the reading and hides the later
        // checks.
        texts.Multiplier[row] = Chance(rng, 70) ? "1.0" : pick(multipliers);
        texts.HeadCount[row] = Chance(rng, 70) ? "1" : pick(heads);
        // High enough that sheets with all their rows in use checked turn up: six checks at once
        // come about 1 time in 21.
        texts.Checked[row] = Chance(rng, 60);
    }
    texts.Role1 = LookupRole(1, Chance(rng, 50) ? 1 : static_cast<int>(Uniform(rng, -1, 17))).Kind;
    texts.Contribution = pick(contributions);
    return texts;
}

QList<int> Numbers(const ReadOutcome &outcome)
{
    QList<int> numbers;
    for (const auto &report : outcome.Reports)
        numbers << ReportNumber(report.Id);
    return numbers;
}

} // namespace

class TestProperties : public QObject {
    Q_OBJECT

private slots:
    void validSheetsSettle();
    void oddSheetsReportAllowedSequences();
};

void TestProperties::validSheetsSettle()
{
    std::mt19937 rng(Seed);
    int divisionsByZero = 0;
    int toppedUp = 0;
    int contributions = 0;
    for (int round = 0; round < 20000; ++round) {
        const ValidSheet s = RandomValidSheet(rng);
        const auto outcome = ReadSettlementInput(s.texts);
        const QByteArray where = QByteArray("case ") + QByteArray::number(round);
        QVERIFY2(outcome.Reports.empty() && outcome.Input, where);
        QCOMPARE(QString::fromStdString(outcome.BillText.value_or("")),
                 QString::fromStdString(IntToStr(s.bill)));
        const SettlementInput &in = *outcome.Input;
        QCOMPARE(in.Bill, s.bill);
        QCOMPARE(in.ContributionAmount, s.contribution);
        QCOMPARE(in.HeadCount, s.heads);
        for (int row = 0; row < RowCount; ++row) {
            QVERIFY2(ShareUnits(in.Multiplier[row]) == s.thousandths[row] / 100, where);
            QCOMPARE(in.Excluded[row],
                     s.texts.Checked[row] && s.heads[row] > 0 && s.thousandths[row] > 0);
        }

        const std::int64_t unit = UnitOf(s.roundingIndex);
        const auto result = ComputeSettlement(in, RoundingAt(s.roundingIndex));
        const auto expected = Recompute(in, s.thousandths, unit);
        // Both sides must agree on the sheets that cannot be divided before either value is used.
        QCOMPARE(result.has_value(), expected.has_value());
        if (!result) {
            ++divisionsByZero;
            continue;
        }
        const Expected &e = *expected;
        QVERIFY2(result->PayPerPerson == e.pay, where);
        QCOMPARE(result->TotalCollected, e.collected);
        QCOMPARE(result->Balance, e.balance);
        QCOMPARE(result->TotalHeadCount, in.TotalHeadCount);

        std::int64_t heads = 0;
        for (int row = 0; row < RowCount; ++row)
            heads += s.thousandths[row] > 0 ? s.heads[row] : 0;
        QCOMPARE(in.TotalHeadCount, heads);

        // Invariants that hold whatever the arithmetic above.
        QCOMPARE(result->Balance, result->TotalCollected - in.Bill);
        const std::int64_t rowsCollected =
            result->TotalCollected - (in.ContributionMode ? in.ContributionAmount : 0);
        const int first = in.ContributionMode ? 1 : 0;
        // Empty until the first row that takes the top-up; each later one must have the same
        // extra.
        std::optional<std::int64_t> topUp;
        for (int row = first; row < RowCount; ++row) {
            const std::int64_t extra = result->PayPerPerson[row] - e.roundedDown[row];
            if (in.HeadCount[row] == 0) {
                QVERIFY2(result->PayPerPerson[row] == 0, where);
            } else if (in.Excluded[row] || in.Multiplier[row] == 0.0) {
                QVERIFY2(extra == 0, where);
            } else {
                QVERIFY2(!topUp || *topUp == extra, where);
                topUp = extra;
            }
        }
        if (e.amountToSplit > 0) {
            QVERIFY2(rowsCollected >= e.amountToSplit, where);
            QVERIFY2(result->Balance >= 0, where);
            // The top-up is rounded up by less than one unit per included person: 200 missing, 5
            // people and a unit of 100 collect 500, which leaves 300, at most 499.
            QVERIFY2(result->Balance <= in.IncludedHeadCount * unit - 1, where);
        } else {
            // A negative bill is never topped up and leaves no debt.
            QVERIFY2(result->Balance >= 0, where);
            QVERIFY2(!topUp || *topUp == 0, where);
        }
        if (in.ContributionMode) {
            QCOMPARE(result->PayPerPerson[0], std::int64_t{in.ContributionAmount});
            ++contributions;
        }
        toppedUp += e.perPersonTopUp > 0;
    }
    // The generator must reach the interesting paths, not just pass.
    QVERIFY(divisionsByZero > 100);
    QVERIFY(toppedUp > 5000);
    // About 30 in 100 sheets, 6000 of 20000, are contributions, so the bound leaves room for
    // chance.
    QVERIFY(contributions > 3000);
}

void TestProperties::oddSheetsReportAllowedSequences()
{
    // 5 and 6 can be followed by 7 because the exclusions are still checked after a head count
    // report. 9 never stands alone: an amount above 5000000 also covers a bill, which is at most
    // 5000000.
    const QList<QList<int>> allowed = {{1}, {2},    {3}, {4}, {5},     {5, 7},
                                       {6}, {6, 7}, {7}, {8}, {9, 10}, {10}};
    // Holds positions in allowed, so that the count at the end shows whether each sequence came
    // up.
    QSet<qsizetype> seen;
    std::mt19937 rng(Seed);
    for (int round = 0; round < 20000; ++round) {
        const SheetTexts texts = RandomOddSheet(rng);
        const auto outcome = ReadSettlementInput(texts);
        const QList<int> numbers = Numbers(outcome);
        const QByteArray where = QByteArray("case ") + QByteArray::number(round);
        QVERIFY2(numbers.isEmpty() || allowed.contains(numbers), where);
        if (!numbers.isEmpty())
            seen.insert(allowed.indexOf(numbers));
        QCOMPARE(outcome.Input.has_value(), numbers.isEmpty());
        // Reports 1 and 2 are about the bill itself; with any other first report the bill was
        // accepted and its text is set.
        const bool billAccepted = numbers.isEmpty() || (numbers[0] != 1 && numbers[0] != 2);
        QCOMPARE(outcome.BillText.has_value(), billAccepted);
        if (!outcome.Input)
            continue;

        // What a handed-over input guarantees.
        const SettlementInput &in = *outcome.Input;
        QVERIFY(in.Bill != 0 && in.Bill <= 5000000);
        QCOMPARE(QString::fromStdString(*outcome.BillText),
                 QString::fromStdString(IntToStr(in.Bill)));
        QCOMPARE(in.ContributionMode, texts.Role1 == RoleKind::Contribution);
        QVERIFY(in.ContributionAmount <= 5000000);
        // At least 1 yen must be left to split; the difference is taken in 64 bits because it can
        // pass the 32-bit maximum.
        if (in.ContributionMode)
            QVERIFY(std::int64_t{in.Bill} - in.ContributionAmount >= 1);
        else
            QCOMPARE(in.ContributionAmount, 0);
        bool anyInUse = false;
        for (int row = 0; row < RowCount; ++row) {
            QVERIFY(in.Multiplier[row] >= 0.0 && in.Multiplier[row] <= 20.0);
            QVERIFY(in.HeadCount[row] >= 0 && in.HeadCount[row] <= 100);
            const bool inUse = in.HeadCount[row] > 0 && in.Multiplier[row] > 0.0;
            anyInUse = anyInUse || inUse;
            QCOMPARE(in.Excluded[row], inUse && texts.Checked[row]);
        }
        QVERIFY(in.TotalHeadCount >= 0 && in.TotalHeadCount <= 600);
        // With a row in use, at least one must be included, or report 7 would have stopped the
        // sheet.
        QVERIFY(anyInUse ? in.IncludedHeadCount >= 1 : in.IncludedHeadCount == 0);
    }
    QCOMPARE(seen.size(), allowed.size());
}

QTEST_APPLESS_MAIN(TestProperties)
#include "tst_properties.moc"
