#pragma once

#include "ComputeSettlement.h"
#include "Rounding.h"
#include "SettlementInput.h"

#include <array>
#include <string>
#include <string_view>

namespace pocheta {

// What the result display writes into the window, in UTF-8.
struct SettlementText {
    std::array<std::string, RowCount> Payment;  // Edit1..6
    std::string TotalHeadCount;                 // ZeninEdit
    std::string TotalCollected;                 // KeiYenEdit
    std::string Balance;                        // NowZanEdit
    std::array<std::string, RowCount> RoleHint; // CmbBox1..6
    std::string TotalHint;                      // TotalLabel
    std::string BalanceHint;                    // ZanLabel
};

// Builds the result texts and hint sentences; `roleTexts` are the texts the
// role boxes show at the moment of the press.
SettlementText FormatSettlement(const SettlementResult &result,
                                const std::array<std::string, RowCount> &roleTexts);

// The settlement as plain text to pass on to the group, one line each: the bill
// and rounding unit, every row in use with what one person pays and the head
// count, the contribution in contribution mode, the totals and the change.
// Lines are separated by "\n", with none after the last.
std::string FormatShareText(const SettlementInput &input, const SettlementResult &result,
                            const std::array<std::string, RowCount> &roleTexts, Rounding rounding);

} // namespace pocheta
