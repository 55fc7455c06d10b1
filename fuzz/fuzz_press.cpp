// Runs whole presses on sheets cut from the fuzz input (the layout is in
// PressLayout.h) and aborts on any broken invariant.

#include "PressLayout.h"
#include "base/TextConvert.h"
#include "press/Press.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace pocheta;

namespace {

// Aborting makes the fuzzer keep the input as a crash, and the printed text tells which check it
// broke. Every check below goes through here, so the first broken invariant ends the run.
void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The rounding unit of each item of the rounding group, from its caption; any
// other index means 10000 yen.
std::int64_t UnitOf(int roundingIndex)
{
    // The fuzz index runs from -2 to 6, so -2, -1, 5 and 6 take the fallback while index 1 gives
    // 100.
    constexpr std::int64_t units[] = {10, 100, 500, 1000, 10000};
    return roundingIndex >= 0 && roundingIndex < 5 ? units[roundingIndex] : 10000;
}

// Runs on every press, with or without an input, and settles what the two later checks rely on: an
// input means no reports, and no reports means the bill text is there.
void CheckReports(const FuzzPress &fuzz, const PressOutcome &outcome)
{
    using enum ReportId;
    // The reports one press may give, in their order.
    static const std::vector<std::vector<ReportId>> allowed = {
        {},
        {BillTooLarge},
        {BillMissing},
        {MultiplierNotNumber},
        {MultiplierOutOfRange},
        {HeadCountNotNumber},
        {HeadCountNotNumber, AllExcluded},
        {HeadCountOutOfRange},
        {HeadCountOutOfRange, AllExcluded},
        {AllExcluded},
        {ContributionNotNumber},
        {ContributionTooLarge, ContributionCoversBill},
        {ContributionCoversBill},
    };
    // Each report must equal the one built from its id alone, so a report cannot carry text that
    // differs from its kind.
    std::vector<ReportId> ids;
    for (const auto &report : outcome.Reports) {
        ids.push_back(report.Id);
        Check(report == Report(report.Id), "report text");
    }
    // The whole sequence has to match, order and length included: ContributionTooLarge without
    // ContributionCoversBill after it is refused.
    bool known = false;
    for (const auto &sequence : allowed)
        known = known || sequence == ids;
    Check(known, "report sequence");
    Check(outcome.Input.has_value() == ids.empty(), "input exactly without reports");
    // The allowed sequences hold a bill report only as their sole entry, so looking at the first
    // id is enough; the empty test keeps ids[0] from being read when there is none.
    const bool billAccepted = ids.empty() || (ids[0] != BillTooLarge && ids[0] != BillMissing);
    Check(outcome.BillText.has_value() == billAccepted, "bill rewritten exactly when accepted");
    if (outcome.BillText) {
        // Reading the text and writing it back must give the same characters, so "0100" would fail
        // because the number is written as "100". A negative bill passes here and is dealt with in
        // CheckSettlement.
        const auto reread = TryStrToInt(*outcome.BillText);
        Check(reread && IntToStr(*reread) == *outcome.BillText, "bill text is plain decimal");
        Check(*reread != 0 && *reread <= 5000000, "bill in range");
    }
    const bool contributionReport =
        !ids.empty() && (ids[0] == ContributionNotNumber || ids[0] == ContributionTooLarge ||
                         ids[0] == ContributionCoversBill);
    if (contributionReport)
        Check(fuzz.RoleIndex1 == 1, "contribution reports only in contribution mode");
}

// Needs both Input and BillText, which CheckReports has confirmed by now. The totals are summed
// again from the rows and compared with those the input carries.
void CheckInput(const FuzzPress &fuzz, const PressOutcome &outcome)
{
    const SheetTexts &sheet = fuzz.Sheet;
    const SettlementInput &in = *outcome.Input;
    Check(IntToStr(in.Bill) == *outcome.BillText, "bill text matches the bill");
    Check(in.ContributionMode == (fuzz.RoleIndex1 == 1), "contribution mode");
    Check(in.ContributionAmount <= 5000000, "contribution at most 5000000");
    if (in.ContributionMode)
        Check(std::int64_t{in.Bill} - in.ContributionAmount >= 1, "bill above contribution");
    else
        Check(in.ContributionAmount == 0, "no contribution outside contribution mode");
    std::int64_t total = 0;
    std::int64_t included = 0;
    for (int row = 0; row < RowCount; ++row) {
        Check(in.Multiplier[row] >= 0.0 && in.Multiplier[row] <= 20.0, "multiplier range");
        Check(in.HeadCount[row] >= 0 && in.HeadCount[row] <= 100, "head count range");
        // A tick counts only on a row with people and a multiplier above 0; on an idle row the
        // flag has to stay false.
        const bool inUse = in.HeadCount[row] > 0 && in.Multiplier[row] > 0.0;
        Check(in.Excluded[row] == (inUse && sheet.Checked[row]), "exclusion flag");
        // Excluded people still count in the total but not among the included: two people included
        // and three excluded give 5 and 2.
        total += in.Multiplier[row] > 0.0 ? in.HeadCount[row] : 0;
        included += inUse && !in.Excluded[row] ? in.HeadCount[row] : 0;
    }
    Check(in.TotalHeadCount == total, "total head count");
    Check(in.IncludedHeadCount == included, "included head count");
    // The included head count is the divisor of the top-up, so a sheet with people on it must keep
    // at least one of them included.
    Check(total == 0 || included >= 1, "someone left to top up");
}

// Works the settlement out a second time and compares each payment and total. Take 10000 yen with
// unit 1000, one person of 20 units and two of 10: the price is 250, the shares 5000 and 2500
// round down to 5000 and 2000, and 9000 is covered. The missing 1000 becomes a top-up of 1000
// each, so 12000 is collected and 2000 is left.
void CheckSettlement(const PressOutcome &press, int roundingIndex)
{
    const SettlementInput &in = *press.Input;
    const std::optional<SettlementResult> &result = press.Result;
    Check(press.Failure.has_value() != result.has_value(), "failure exactly without a result");

    // Worked out again in 64 bits; a valid input keeps every value far below 2^50.
    const int first = in.ContributionMode ? 1 : 0;
    // cppcheck-suppress redundantAssignment ; cppcheck 2.10 reads the braced cast as an assignment
    const std::int64_t amount =
        in.ContributionMode ? std::int64_t{in.Bill} - in.ContributionAmount : in.Bill;
    const std::int64_t unit = UnitOf(roundingIndex);
    std::int64_t units[RowCount] = {};
    std::int64_t totalUnits = 0;
    std::int64_t topUpHeads = 0;
    // In contribution mode row 1 pays the contribution instead of a share, so the split starts at
    // row 2.
    for (int row = first; row < RowCount; ++row) {
        if (in.HeadCount[row] <= 0)
            continue;
        units[row] = ShareUnits(in.Multiplier[row]);
        Check(units[row] >= 0 && units[row] <= 200, "share units range");
        totalUnits += units[row] * in.HeadCount[row];
        if (in.Multiplier[row] > 0.0 && !in.Excluded[row])
            topUpHeads += in.HeadCount[row];
    }
    // Without units there is no price, so a failure is the right outcome; the return below also
    // keeps the division by totalUnits from running on zero.
    Check(result.has_value() == (totalUnits != 0), "division by zero exactly without units");
    if (!result)
        return;

    const std::int64_t price = amount / totalUnits;
    std::int64_t rounded[RowCount] = {};
    std::int64_t before = 0;
    for (int row = first; row < RowCount; ++row) {
        const std::int64_t raw = units[row] * price;
        // The remainder takes the sign of raw, so a negative share moves towards zero: -250 with
        // unit 100 becomes -200. That is why the overshoot check below lets amounts of 0 or less
        // through.
        rounded[row] = raw - raw % unit;
        before += rounded[row] * in.HeadCount[row];
    }
    Check(before <= amount || amount <= 0, "rounding down never overshoots");
    // Row 1 is locked out of use in contribution mode; a sheet that has it in use anyway
    // counts people in the included head count who get no top-up.
    const bool rowOneCounted = in.ContributionMode && in.HeadCount[0] > 0 && in.Multiplier[0] > 0.0;
    if (!rowOneCounted)
        Check(topUpHeads == in.IncludedHeadCount, "top-up goes to the included people");
    std::int64_t topUp = 0;
    if (amount > before) {
        const std::int64_t perStep = std::int64_t{in.IncludedHeadCount} * unit;
        Check(perStep > 0, "top-up divisor above 0");
        // Adding perStep - 1 rounds the division up, so even 1 yen short costs everyone included a
        // full unit.
        topUp = (amount - before + perStep - 1) / perStep * unit;
    }

    std::int64_t collected = 0;
    for (int row = first; row < RowCount; ++row) {
        const std::int64_t pay = result->PayPerPerson[row];
        if (in.HeadCount[row] == 0)
            Check(pay == 0, "row without people pays 0");
        else if (in.Multiplier[row] > 0.0 && !in.Excluded[row])
            Check(pay == rounded[row] + topUp, "equal top-up for everyone included");
        else
            Check(pay == rounded[row], "excluded row pays its rounded-down share");
        collected += pay * in.HeadCount[row];
    }
    // Kept before the contribution is added, so that the balance can be checked both against the
    // whole bill and against the part that was split.
    const std::int64_t rowsCollected = collected;
    if (in.ContributionMode) {
        Check(result->PayPerPerson[0] == in.ContributionAmount, "row 1 pays the contribution");
        collected += in.ContributionAmount;
    }
    Check(result->TotalCollected == collected, "total collected");
    Check(result->TotalHeadCount == in.TotalHeadCount, "total head count passed on");
    Check(result->Balance == result->TotalCollected - in.Bill, "balance");
    Check(result->Balance == rowsCollected - amount, "balance against the amount to split");
    if (amount > 0) {
        if (!rowOneCounted) {
            Check(result->Balance >= 0, "bill covered");
            // Rounding up adds less than one full step of included people times unit; three people
            // at 1000 yen leave at most 2999.
            Check(result->Balance <= in.IncludedHeadCount * unit - 1, "change below one unit each");
        }
    } else {
        Check(topUp == 0 && result->Balance >= 0, "negative bill: no top-up, no debt");
    }

    // The expected hints start with "x" because the entry point puts that text in every role box.
    const SettlementText &text = press.Text;
    for (int row = 0; row < RowCount; ++row)
        Check(text.RoleHint[row] == "xは、" + IntToStr(result->PayPerPerson[row]) + "円です",
              "role hint");
    Check(text.BalanceHint == "残金は" + IntToStr(result->Balance) + "円です", "balance hint");
    // Only the opening of the share text is compared; what follows it is free to vary.
    const std::string shareHead = "お会計 " + IntToStr(in.Bill) + "円（";
    Check(press.ShareText.compare(0, shareHead.size(), shareHead) == 0,
          "share text names the bill");
}

} // namespace

// The order matters: CheckReports comes first because CheckInput reads the bill text without
// testing for it, and CheckInput confirms the ranges CheckSettlement calculates with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzPress fuzz = ReadFuzzPress(data, size);
    fuzz.Sheet.RoleText.fill("x");
    // CheckSettlement gets the raw index rather than this rounding value, so its unit comes from
    // UnitOf's own table.
    const PressOutcome press = Press(fuzz.Sheet, RoundingAt(fuzz.RoundingIndex));
    CheckReports(fuzz, press);
    if (press.Input) {
        CheckInput(fuzz, press);
        CheckSettlement(press, fuzz.RoundingIndex);
    } else {
        Check(!press.Failure && !press.Result, "no settlement without an input");
    }
    return 0;
}
