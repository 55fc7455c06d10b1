#include "ComputeSettlement.h"

namespace pocheta {

std::int32_t ShareUnits(double multiplier)
{
    // The product must be rounded to a double before truncation: kept in a wider
    // register, 0.7 * 10 would truncate to 6. The volatile store forces the rounding
    // even where the compiler evaluates in extended precision.
    volatile const double product = multiplier * 10.0;
    return static_cast<std::int32_t>(product);
}

std::optional<SettlementResult> ComputeSettlement(const SettlementInput &input, Rounding rounding)
{
    // All money sums are 64-bit: the bill and the contribution are 32-bit values whose
    // difference, and the sums built from it, can leave the 32-bit range.
    const int firstRow = input.ContributionMode ? 1 : 0;
    // cppcheck-suppress redundantAssignment ; cppcheck 2.10 reads the braced casts as assignments
    const std::int64_t amountToSplit = input.ContributionMode
                                           ? std::int64_t{input.Bill} - input.ContributionAmount
                                           : std::int64_t{input.Bill};

    std::array<std::int64_t, RowCount> shareUnits{};
    std::int64_t totalShareUnits = 0;
    for (int row = firstRow; row < RowCount; ++row) {
        if (input.HeadCount[row] > 0)
            shareUnits[row] = ShareUnits(input.Multiplier[row]);
        totalShareUnits += input.HeadCount[row] * shareUnits[row];
    }
    if (totalShareUnits == 0)
        return std::nullopt;

    const std::int64_t unitPrice = amountToSplit / totalShareUnits;
    const std::int64_t unit = RoundingUnit(rounding);

    SettlementResult result;
    auto &pay = result.PayPerPerson;
    std::int64_t collected = 0;
    for (int row = firstRow; row < RowCount; ++row) {
        if (input.HeadCount[row] > 0)
            pay[row] = shareUnits[row] * unitPrice / unit * unit;
        collected += pay[row] * input.HeadCount[row];
    }

    if (amountToSplit > collected) {
        const std::int64_t shortfall = amountToSplit - collected;
        const std::int64_t divisor = std::int64_t{input.IncludedHeadCount} * unit;
        // Only an input that breaks its own guarantees gets here with nobody to top up.
        if (divisor <= 0)
            return std::nullopt;
        const std::int64_t steps = shortfall / divisor + (shortfall % divisor > 0 ? 1 : 0);
        collected = 0;
        for (int row = firstRow; row < RowCount; ++row) {
            if (input.HeadCount[row] > 0 && input.Multiplier[row] > 0.0 && !input.Excluded[row])
                pay[row] += steps * unit;
            collected += pay[row] * input.HeadCount[row];
        }
    }

    if (input.ContributionMode) {
        pay[0] = input.ContributionAmount;
        collected += input.ContributionAmount;
    }

    result.TotalHeadCount = input.TotalHeadCount;
    result.TotalCollected = collected;
    result.Balance = collected - input.Bill;
    return result;
}

} // namespace pocheta
