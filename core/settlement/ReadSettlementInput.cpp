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

// The working values of one press. Its stop flag is whether a report has been raised: Raise
// is the one place that sets it, and nothing clears it during the press.
struct Reading {
    const SheetTexts &Sheet;
    ReadOutcome Outcome;
    std::int32_t Bill = 0;
    std::array<double, RowCount> Multiplier{};
    std::array<std::int32_t, RowCount> HeadCount{};
    std::array<bool, RowCount> Excluded{};
    std::int32_t Contribution = 0;
};

bool Stopped(const Reading &reading)
{
    return !reading.Outcome.Reports.empty();
}

// Shows a report; the step that raised it goes on with its next action.
void Raise(Reading &reading, ReportId id)
{
    reading.Outcome.Reports.push_back(Report(id));
}

// What tells the multiplier block from the head-count block.
template <typename Value> struct RowBlock {
    std::optional<Value> (*Convert)(const SheetTexts &sheet, std::string_view text);
    Value Max;
    ReportId NotNumber;
    ReportId OutOfRange;
};

// Reads rows 1 to 6 in order. At the first text that does not convert it reports and ends:
// that row and the rows after it are not read and keep their start value. Once all six have
// converted, one report covers every row out of 0 to `Max`.
template <typename Value>
void ReadRows(Reading &reading, const std::array<std::string, RowCount> &texts,
              std::array<Value, RowCount> &values, const RowBlock<Value> &block)
{
    for (std::size_t row = 0; row < RowCount; ++row) {
        const std::optional<Value> value = block.Convert(reading.Sheet, texts[row]);
        if (!value) {
            Raise(reading, block.NotNumber);
            return;
        }
        values[row] = *value;
    }
    bool outOfRange = false;
    for (const Value value : values)
        outOfRange = outOfRange || value > block.Max || value < Value{};
    if (outOfRange)
        Raise(reading, block.OutOfRange);
}

std::optional<double> MultiplierOf(const SheetTexts &sheet, std::string_view text)
{
    return ReadMultiplier(text, sheet.DecimalSeparator);
}

std::optional<std::int32_t> HeadCountOf(const SheetTexts &, std::string_view text)
{
    return TryStrToInt(text);
}

constexpr RowBlock<double> MultiplierBlock{
    MultiplierOf, MaxMultiplier, ReportId::MultiplierNotNumber, ReportId::MultiplierOutOfRange};
constexpr RowBlock<std::int32_t> HeadCountBlock{
    HeadCountOf, MaxHeadCount, ReportId::HeadCountNotNumber, ReportId::HeadCountOutOfRange};

void ReadBill(Reading &reading)
{
    // A text that does not convert reads as 0.
    reading.Bill = TryStrToInt(TrimControls(reading.Sheet.Bill)).value_or(0);
    if (reading.Bill > MaxAmount)
        Raise(reading, ReportId::BillTooLarge);
    else if (reading.Bill == 0)
        Raise(reading, ReportId::BillMissing);
    else
        reading.Outcome.BillText = IntToStr(reading.Bill);
}

void ReadMultipliers(Reading &reading)
{
    ReadRows(reading, reading.Sheet.Multiplier, reading.Multiplier, MultiplierBlock);
}

void ReadHeadCounts(Reading &reading)
{
    ReadRows(reading, reading.Sheet.HeadCount, reading.HeadCount, HeadCountBlock);
}

// Judges whatever the steps before have read: after a stop in them, the rows not read have
// a head count of 0 and are not in use.
void CheckExclusions(Reading &reading)
{
    int rowsInUse = 0;
    int excludedRows = 0;
    for (std::size_t row = 0; row < RowCount; ++row) {
        if (!InUse(reading.Multiplier[row], reading.HeadCount[row]))
            continue;
        ++rowsInUse;
        if (reading.Sheet.Checked[row]) {
            reading.Excluded[row] = true;
            ++excludedRows;
        }
    }
    if (rowsInUse > 0 && excludedRows == rowsInUse)
        Raise(reading, ReportId::AllExcluded);
}

bool ContributionMode(const SheetTexts &sheet)
{
    return sheet.Role1 == RoleKind::Contribution;
}

void ReadContribution(Reading &reading)
{
    if (!ContributionMode(reading.Sheet))
        return;
    const auto value = TryStrToInt(reading.Sheet.Contribution);
    if (!value) {
        Raise(reading, ReportId::ContributionNotNumber);
        return;
    }
    reading.Contribution = *value;
    if (reading.Contribution > MaxAmount)
        Raise(reading, ReportId::ContributionTooLarge);
    // Exact difference: a wrapped one could let a huge amount through to the split.
    if (std::int64_t{reading.Bill} - reading.Contribution < 1)
        Raise(reading, ReportId::ContributionCoversBill);
}

// The steps of a press in their order. A step that needs the stop flag clear is skipped once
// a report has set it; the others run in every press.
struct Step {
    void (*Run)(Reading &);
    bool NeedsClearFlag;
};

constexpr Step Steps[] = {
    {ReadBill, false},        {ReadMultipliers, true},  {ReadHeadCounts, true},
    {CheckExclusions, false}, {ReadContribution, true},
};

SettlementInput HandOver(const Reading &reading)
{
    SettlementInput input;
    input.Bill = reading.Bill;
    input.ContributionMode = ContributionMode(reading.Sheet);
    input.ContributionAmount = reading.Contribution;
    input.Multiplier = reading.Multiplier;
    input.HeadCount = reading.HeadCount;
    input.Excluded = reading.Excluded;
    // Every head count is now within 0 to 100, so the sums fit.
    for (std::size_t row = 0; row < RowCount; ++row) {
        if (reading.Multiplier[row] > 0.0)
            input.TotalHeadCount += reading.HeadCount[row];
        if (reading.Multiplier[row] > 0.0 && !reading.Excluded[row])
            input.IncludedHeadCount += reading.HeadCount[row];
    }
    return input;
}

} // namespace

const ErrorReport &Report(ReportId id)
{
    static_assert(std::size(Reports) == AllReports.size());
    return Reports[static_cast<std::size_t>(ReportNumber(id) - 1)];
}

ReadOutcome ReadSettlementInput(const SheetTexts &sheet)
{
    Reading reading{sheet, {}};
    for (const Step &step : Steps)
        if (!step.NeedsClearFlag || !Stopped(reading))
            step.Run(reading);
    if (!Stopped(reading))
        reading.Outcome.Input = HandOver(reading);
    return std::move(reading.Outcome);
}

} // namespace pocheta
