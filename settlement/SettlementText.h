#pragma once

#include "ComputeSettlement.h"

#include <array>
#include <string>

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

} // namespace pocheta
