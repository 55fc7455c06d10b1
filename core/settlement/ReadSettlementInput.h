#pragma once

#include "SettlementInput.h"
#include "roles/RolePresets.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pocheta {

// The texts and states of the sheet that a press reads, as the window holds them (UTF-8).
struct SheetTexts {
    std::string Bill;                             // YenEdit
    std::array<std::string, RowCount> Multiplier; // XEdit1..6
    std::array<std::string, RowCount> HeadCount;  // SumEdit1..6
    std::array<bool, RowCount> Checked{};         // CheckBox1..6
    // What CmbBox1 holds: the contribution entry puts row 1 in contribution mode.
    RoleKind Role1 = RoleKind::Preset;
    std::string Contribution;           // Edit1, read in contribution mode only
    std::string DecimalSeparator = "."; // the user's regional decimal separator
    // CmbBox1..6 as they read at the press; the hints and the share text name the rows by them.
    std::array<std::string, RowCount> RoleText;
};

// The error reports, each under the number it is known by (1 to 10).
enum class ReportId {
    BillTooLarge = 1,
    BillMissing,
    MultiplierNotNumber,
    MultiplierOutOfRange,
    HeadCountNotNumber,
    HeadCountOutOfRange,
    AllExcluded,
    ContributionNotNumber,
    ContributionTooLarge,
    ContributionCoversBill,
};

// Every report, in the order of their numbers.
inline constexpr std::array<ReportId, 10> AllReports{
    ReportId::BillTooLarge,         ReportId::BillMissing,
    ReportId::MultiplierNotNumber,  ReportId::MultiplierOutOfRange,
    ReportId::HeadCountNotNumber,   ReportId::HeadCountOutOfRange,
    ReportId::AllExcluded,          ReportId::ContributionNotNumber,
    ReportId::ContributionTooLarge, ReportId::ContributionCoversBill,
};

// The number a report is known by.
constexpr int ReportNumber(ReportId id)
{
    return static_cast<int>(id);
}

// One error report: the two lines the error dialog shows.
struct ErrorReport {
    ReportId Id = ReportId::BillTooLarge;
    std::string Line1;
    std::string Line2;

    friend bool operator==(const ErrorReport &, const ErrorReport &) = default;
};

// The report's texts.
const ErrorReport &Report(ReportId id);

struct ReadOutcome {
    // The accepted bill as plain decimal text, to be written back into the bill field.
    std::optional<std::string> BillText;
    // The reports to show, in order; at most two.
    std::vector<ErrorReport> Reports;
    // Present exactly when no report was raised.
    std::optional<SettlementInput> Input;
};

// Reads, converts and checks the sheet.
ReadOutcome ReadSettlementInput(const SheetTexts &sheet);

} // namespace pocheta
