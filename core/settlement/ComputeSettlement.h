#pragma once

#include "Rounding.h"
#include "SettlementInput.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pocheta {

// The computed numbers of one press. Amounts are exact: a bill or contribution
// near the ends of the 32-bit range can give sums beyond it.
struct SettlementResult {
    std::array<std::int64_t, RowCount> PayPerPerson{};
    std::int32_t TotalHeadCount = 0;
    std::int64_t TotalCollected = 0;
    std::int64_t Balance = 0;

    friend bool operator==(const SettlementResult &, const SettlementResult &) = default;
};

// Share units of one person: the multiplier times ten as a double, truncated.
std::int32_t ShareUnits(double multiplier);

// Splits the bill. Gives no result when the total share units are 0
// (the division-by-zero failure).
std::optional<SettlementResult> ComputeSettlement(const SettlementInput &input, Rounding rounding);

} // namespace pocheta
