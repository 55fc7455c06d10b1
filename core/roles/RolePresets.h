#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace pocheta {

// The texts a role writes into its row's multiplier, head-count and payment fields.
struct RolePreset {
    std::string_view Multiplier;
    std::string_view HeadCount;
    std::string_view Payment;

    friend bool operator==(const RolePreset &, const RolePreset &) = default;
};

inline constexpr int ContributionIndex = 1;

// The role list of a row (1 to 6): row 1 carries the contribution entry at
// index 1, rows 2 to 6 share the list without it.
const std::vector<std::string_view> &RoleList(int row);

// What the role at `itemIndex` of row `row` is.
enum class RoleKind { Preset, Contribution, None };

struct RoleLookup {
    RoleKind Kind = RoleKind::None;
    RolePreset Preset; // meaningful for Preset only
};

// Chooses the preset by row and item index alone, never by text.
RoleLookup LookupRole(int row, int itemIndex);

// Row 1 is in contribution mode exactly while its role box reports index 1.
bool IsContribution(int row, int itemIndex);

// What choosing a role does to its row: the texts written into the multiplier,
// head-count and payment fields (none: the field keeps its text), and which of
// them stay open for typing; the others are locked.
struct RoleEffect {
    std::optional<std::string_view> Multiplier;
    std::optional<std::string_view> HeadCount;
    std::optional<std::string_view> Payment;
    bool MultiplierOpen = true;
    bool HeadCountOpen = true;
    bool PaymentOpen = false;

    friend bool operator==(const RoleEffect &, const RoleEffect &) = default;
};

// The change for the role at `itemIndex` of row `row`. A preset fills all three
// fields; the contribution fills the multiplier and head count and locks them,
// opening the payment field for the contributed sum, which keeps its text; a
// text that names no role writes nothing. The change depends on the role alone,
// never on the one before: the role a row already has, chosen again, writes
// its texts again. The desktop and the page both apply it on every pick.
RoleEffect ChangeRole(int row, int itemIndex);

} // namespace pocheta
