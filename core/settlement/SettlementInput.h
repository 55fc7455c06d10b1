#pragma once

#include <array>
#include <cstdint>

namespace pocheta {

inline constexpr int RowCount = 6;

// The validated inputs of one press of the calculate button; arrays hold row 1 first.
struct SettlementInput {
    std::int32_t Bill = 0;
    bool ContributionMode = false;
    std::int32_t ContributionAmount = 0;
    std::array<double, RowCount> Multiplier{};
    std::array<std::int32_t, RowCount> HeadCount{};
    std::array<bool, RowCount> Excluded{};
    std::int32_t TotalHeadCount = 0;
    std::int32_t IncludedHeadCount = 0;

    friend bool operator==(const SettlementInput &, const SettlementInput &) = default;
};

} // namespace pocheta
