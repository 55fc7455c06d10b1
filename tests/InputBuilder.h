#pragma once

#include "settlement/SettlementInput.h"

#include <cstdint>

namespace pocheta::test {

// A validated input written row by row; the totals are given by hand, as the
// reading stage would have summed them.
struct InputBuilder {
    SettlementInput in;

    explicit InputBuilder(std::int32_t bill) { in.Bill = bill; }
    InputBuilder &row(int n, double multiplier, std::int32_t headCount, bool excluded = false)
    {
        in.Multiplier[n - 1] = multiplier;
        in.HeadCount[n - 1] = headCount;
        in.Excluded[n - 1] = excluded;
        return *this;
    }
    InputBuilder &totals(std::int32_t total, std::int32_t included)
    {
        in.TotalHeadCount = total;
        in.IncludedHeadCount = included;
        return *this;
    }
    // Row 1 as the contribution entry leaves it: multiplier 1.0, nobody.
    InputBuilder &contribution(std::int32_t amount)
    {
        in.ContributionMode = true;
        in.ContributionAmount = amount;
        return row(1, 1.0, 0);
    }
    operator SettlementInput() const { return in; }
};

} // namespace pocheta::test
