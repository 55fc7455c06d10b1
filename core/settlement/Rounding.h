#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pocheta {

// The rounding choices, in the order the rounding group shows them.
enum class Rounding { Ten, Hundred, FiveHundred, Thousand, TenThousand };

// One item of the rounding group: the unit every payment is rounded to, and
// the caption the group shows for it.
struct RoundingChoice {
    std::int32_t Unit;
    std::string_view Caption;
};

// The rounding group's items, in the order they are shown.
inline constexpr std::array<RoundingChoice, 5> RoundingChoices{{
    {10, "十円単位"},
    {100, "百円単位"},
    {500, "五百円単位"},
    {1000, "千円単位"},
    {10000, "１万円単位"},
}};

// The choice selected when the program starts.
inline constexpr Rounding DefaultRounding = Rounding::Hundred;

// The position of `rounding` in the rounding group.
constexpr int ItemIndexOf(Rounding rounding)
{
    return static_cast<int>(rounding);
}

// The choice at item `itemIndex` of the rounding group; every index outside the
// list rounds as the last item does.
constexpr Rounding RoundingAt(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(RoundingChoices.size()))
        return Rounding::TenThousand;
    return static_cast<Rounding>(itemIndex);
}

constexpr const RoundingChoice &ChoiceOf(Rounding rounding)
{
    return RoundingChoices[static_cast<std::size_t>(ItemIndexOf(rounding))];
}

// Rounding unit in yen.
constexpr std::int32_t RoundingUnit(Rounding rounding)
{
    return ChoiceOf(rounding).Unit;
}

// Caption of the rounding unit, as the rounding group shows it.
constexpr std::string_view RoundingCaption(Rounding rounding)
{
    return ChoiceOf(rounding).Caption;
}

static_assert(RoundingChoices.size() == ItemIndexOf(Rounding::TenThousand) + 1);

} // namespace pocheta
