/*
 * Converts the sheet's texts into numbers and checks them in a fixed order: bill, multipliers,
 * head counts, exclusions, contribution. The first report stops the later conversions, but the
 * exclusion check still runs on the values gathered by then, which is how a second report can join
 * a head-count one. The numbers are kept in local arrays and become a SettlementInput only at the
 * end, when nothing was reported, so the split never sees half-checked values.
 */
#include "ReadSettlementInput.h"

#include "base/TextConvert.h"
#include "roles/RolePresets.h"

#include <cstdint>
#include <iterator>
#include <string_view>

namespace pocheta {

namespace {

constexpr std::int32_t MaxAmount = 5'000'000;
constexpr double MaxMultiplier = 20.0;
constexpr std::int32_t MaxHeadCount = 100;

// Report() finds an entry by its number less one, so the order here must follow ReportId. The
// assertion there compares only the sizes and would not notice two swapped entries.
const ErrorReport Reports[] = {
    {ReportId::BillTooLarge, "入力された金額が５００万円より上になっています",
     "このソフトは５００万円以下の金額しかサポートしていません"},
    {ReportId::BillMissing, "お会計に金額が入っていません", "または、数字以外の文字が入っています"},
    {ReportId::MultiplierNotNumber, "倍率で数字以外の文字があります",
     "倍率の入力範囲は、0～20.0です"},
    {ReportId::MultiplierOutOfRange, "倍率で入力範囲外があります", "倍率の入力範囲は、0～20.0です"},
    {ReportId::HeadCountNotNumber, "人数で数字以外の文字があります",
     "人数の入力範囲は、0～100です"},
    {ReportId::HeadCountOutOfRange, "人数で入力範囲外があります", "人数の入力範囲は、0～100です"},
    {ReportId::AllExcluded, "使用しているメンバーすべてが加算除外されてます",
     "チェックは、使用するメンバー全てを対象には　できません"},
    {ReportId::ContributionNotNumber, "カンパの金額で数字以外の文字があります",
     "もしくは入力上限の５００万円を超えています"},
    {ReportId::ContributionTooLarge, "入力された金額が５００万より上になっています",
     "このソフトは５００万円以下の金額しかサポートしていません"},
    {ReportId::ContributionCoversBill, "支払いはカンパの金額で足ります",
     "計算の必要は、ありません"},
};

// Blanks and control characters (codes 0 to 32) are cut from both ends of the bill only.
std::string_view TrimControls(std::string_view text)
{
    // The cast matters where char is signed: bytes of UTF-8 text from 128 up would be negative
    // there and would be cut as if they were control characters.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// "." is the program's own separator, the one its presets are written with, so
// it reads on every desktop; the regional separator reads as well.
std::optional<double> ReadMultiplier(std::string_view text, std::string_view decimalSeparator)
{
    // With "," as the regional separator, "1,5" converts here, while the preset text "1.5" fails
    // here and converts in the second attempt below.
    if (const auto value = TryStrToFloat(text, decimalSeparator))
        return value;
    if (decimalSeparator == ".")
        return std::nullopt;
    return TryStrToFloat(text, ".");
}

bool InUse(double multiplier, std::int32_t headCount)
{
    return headCount > 0 && multiplier > 0.0;
}

} // namespace

const ErrorReport &Report(ReportId id)
{
    static_assert(std::size(Reports) == AllReports.size());
    return Reports[static_cast<std::size_t>(ReportNumber(id) - 1)];
}

ReadOutcome ReadSettlementInput(const SheetTexts &sheet)
{
    ReadOutcome outcome;
    bool stopped = false;
    auto report = [&](ReportId id) {
        outcome.Reports.push_back(Report(id));
        stopped = true;
    };

    // Rows start at zero and keep it when reading stops early, so the exclusion check takes an
    // unread row as not in use.
    std::array<double, RowCount> multiplier{};
    std::array<std::int32_t, RowCount> headCount{};
    // Wide enough for six out-of-range head counts, which are summed before the range report.
    std::int64_t totalHeadCount = 0;

    // Text that does not convert becomes 0 and so shares the missing-bill report with a typed 0.
    // An accepted bill is written back in plain form: "$3E8" comes back as "1000".
    const std::int32_t bill = TryStrToInt(TrimControls(sheet.Bill)).value_or(0);
    if (bill > MaxAmount)
        report(ReportId::BillTooLarge);
    else if (bill == 0)
        report(ReportId::BillMissing);
    else
        outcome.BillText = IntToStr(bill);

    if (!stopped) {
        bool allRead = true;
        for (int row = 0; row < RowCount; ++row) {
            const auto value = ReadMultiplier(sheet.Multiplier[row], sheet.DecimalSeparator);
            // Leaving at the first unreadable row gives one report however many rows are wrong;
            // the range check below likewise gathers all rows into one flag.
            if (!value) {
                report(ReportId::MultiplierNotNumber);
                allRead = false;
                break;
            }
            multiplier[row] = *value;
        }
        if (allRead) {
            bool outOfRange = false;
            for (double value : multiplier)
                outOfRange = outOfRange || value > MaxMultiplier || value < 0.0;
            if (outOfRange)
                report(ReportId::MultiplierOutOfRange);
        }
    }

    // cppcheck-suppress duplicateCondition ; report() sets stopped through its capture
    if (!stopped) {
        bool allRead = true;
        for (int row = 0; row < RowCount; ++row) {
            const auto value = TryStrToInt(sheet.HeadCount[row]);
            if (!value) {
                report(ReportId::HeadCountNotNumber);
                allRead = false;
                break;
            }
            headCount[row] = *value;
        }
        if (allRead) {
            bool outOfRange = false;
            for (int row = 0; row < RowCount; ++row) {
                outOfRange = outOfRange || headCount[row] > MaxHeadCount || headCount[row] < 0;
                // People in a row with multiplier 0 pay nothing and are left out of the total.
                if (multiplier[row] > 0.0)
                    totalHeadCount += headCount[row];
            }
            if (outOfRange)
                report(ReportId::HeadCountOutOfRange);
        }
    }

    // The exclusion check runs even after a report: it judges what has been read so far.
    std::array<bool, RowCount> excluded{};
    int rowsInUse = 0;
    int excludedRows = 0;
    std::int64_t excludedHeadCount = 0;
    for (int row = 0; row < RowCount; ++row) {
        if (!InUse(multiplier[row], headCount[row]))
            continue;
        ++rowsInUse;
        if (sheet.Checked[row]) {
            excluded[row] = true;
            ++excludedRows;
            excludedHeadCount += headCount[row];
        }
    }
    // Without the first condition a sheet with no row in use would be reported, as 0 equals 0. Say
    // the head count of row 3 is unreadable and rows 1 and 2 are in use and checked: this report
    // then follows the head-count one.
    if (rowsInUse > 0 && excludedRows == rowsInUse)
        report(ReportId::AllExcluded);

    const bool contributionMode = sheet.Role1 == RoleKind::Contribution;
    std::int32_t contribution = 0;
    if (!stopped && contributionMode) {
        if (const auto value = TryStrToInt(sheet.Contribution)) {
            // The bill is at most 5,000,000 here, so a contribution above that limit also covers
            // the bill and raises both reports. A contribution equal to the bill leaves 0 and is
            // reported; one yen less leaves 1 and passes.
            contribution = *value;
            if (contribution > MaxAmount)
                report(ReportId::ContributionTooLarge);
            // Exact difference: a wrapped one could let a huge amount through to the split.
            if (std::int64_t{bill} - contribution < 1)
                report(ReportId::ContributionCoversBill);
        } else {
            report(ReportId::ContributionNotNumber);
        }
    }

    if (stopped)
        return outcome;

    SettlementInput &input = outcome.Input.emplace();
    input.Bill = bill;
    input.ContributionMode = contributionMode;
    input.ContributionAmount = contribution;
    input.Multiplier = multiplier;
    input.HeadCount = headCount;
    input.Excluded = excluded;
    // Every head count is now within 0 to 100, so both totals fit.
    input.TotalHeadCount = static_cast<std::int32_t>(totalHeadCount);
    // Excluded rows are in use, so their people are already part of the total and the difference
    // cannot be negative. With 2, 3 and 4 people and the row of 3 checked, the total is 9 and 6
    // are included.
    input.IncludedHeadCount = static_cast<std::int32_t>(totalHeadCount - excludedHeadCount);
    return outcome;
}

} // namespace pocheta
