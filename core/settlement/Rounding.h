#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pocheta {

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

// The item selected when the program starts.
inline constexpr int DefaultRoundingIndex = 1;

// The choice for the selected item; every index outside the list rounds as
// the last item does.
constexpr const RoundingChoice &ChoiceAt(int roundingIndex)
{
    if (roundingIndex < 0 || roundingIndex >= static_cast<int>(RoundingChoices.size()))
        return RoundingChoices.back();
    return RoundingChoices[static_cast<std::size_t>(roundingIndex)];
}

// Rounding unit in yen for the selected item of the rounding group.
constexpr std::int32_t RoundingUnit(int roundingIndex)
{
    return ChoiceAt(roundingIndex).Unit;
}

// Caption of the rounding unit chosen by `roundingIndex`, as the rounding group shows it.
constexpr std::string_view RoundingCaption(int roundingIndex)
{
    return ChoiceAt(roundingIndex).Caption;
}

} // namespace pocheta
