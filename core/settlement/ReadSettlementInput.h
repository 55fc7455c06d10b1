#pragma once

#include "SettlementInput.h"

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
    int RoleIndex1 = 0;                 // item index of CmbBox1; 1 is the contribution entry
    std::string Contribution;           // Edit1, read in contribution mode only
    std::string DecimalSeparator = "."; // the user's regional decimal separator
    // CmbBox1..6 as they read at the press; the hints and the share text name the rows by them.
    std::array<std::string, RowCount> RoleText;
};

// One error report: the two lines the error dialog shows.
struct ErrorReport {
    int Number = 0; // 1 to 10
    std::string Line1;
    std::string Line2;

    friend bool operator==(const ErrorReport &, const ErrorReport &) = default;
};

// The report texts, by number (1 to 10).
const ErrorReport &Report(int number);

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
