/*
 * Maps a row and a position in its role list to the texts and locks that the row's fields take.
 * Row 1 has one entry more than the other rows, so the same position can mean different roles, and
 * LookupRole undoes that shift before it reads the table. ChangeRole turns the lookup into field
 * changes. The lists are built from the same table, which keeps positions and presets in step.
 */
#include "RolePresets.h"

#include <array>
#include <cstddef>

namespace pocheta {

namespace {

struct Role {
    std::string_view Text;
    std::string_view Multiplier;
};

// Every role but the unspecified one stands for one person and clears the payment.
constexpr std::array<Role, 17> Roles{{
    {"(指定なし）", "0.0"},
    {"会長さん", "10.0"},
    {"社長さん", "8.0"},
    {"役員さん", "5.0"},
    {"部長さん", "3.0"},
    {"課長さん", "2.0"},
    {"係長さん", "1.5"},
    {"担当さん", "1.0"},
    {"ものすごくえらい人", "15.0"},
    {"すこしえらい人", "5.0"},
    {"いばってるえらい人", "20.0"},
    {"いばってないえらい人", "10.0"},
    {"今月はつらい人", "0.8"},
    {"男の人", "1.0"},
    {"女の人", "0.5"},
    {"大人の人", "1.0"},
    {"こども", "0.5"},
}};

constexpr std::string_view ContributionText = "カンパ";

std::vector<std::string_view> BuildList(bool withContribution)
{
    std::vector<std::string_view> list;
    for (std::size_t i = 0; i < Roles.size(); ++i) {
        if (withContribution && i == ContributionIndex)
            list.push_back(ContributionText);
        list.push_back(Roles[i].Text);
    }
    return list;
}

} // namespace

// Both lists are built once, on the first call, and live until the program ends, so the returned
// reference stays valid.
const std::vector<std::string_view> &RoleList(int row)
{
    static const std::vector<std::string_view> firstRow = BuildList(true);
    static const std::vector<std::string_view> otherRows = BuildList(false);
    return row == 1 ? firstRow : otherRows;
}

bool IsContribution(int row, int itemIndex)
{
    return row == 1 && itemIndex == ContributionIndex;
}

RoleLookup LookupRole(int row, int itemIndex)
{
    if (IsContribution(row, itemIndex))
        return {RoleKind::Contribution, {"1.0", "0", {}}};
    // Row 1's list has the contribution entry in front of every role after the first.
    int role = itemIndex;
    // In row 1, index 2 becomes role 1 with multiplier 10.0, which the other rows reach by index
    // 1.
    if (row == 1 && itemIndex > ContributionIndex)
        --role;
    if (role < 0 || role >= static_cast<int>(Roles.size()))
        return {};
    const Role &entry = Roles[static_cast<std::size_t>(role)];
    return {RoleKind::Preset, {entry.Multiplier, role == 0 ? "0" : "1", "0"}};
}

RoleEffect ChangeRole(int row, int itemIndex)
{
    const RoleLookup role = LookupRole(row, itemIndex);
    RoleEffect change;
    switch (role.Kind) {
    case RoleKind::Contribution:
        change.Multiplier = role.Preset.Multiplier;
        change.HeadCount = role.Preset.HeadCount;
        change.MultiplierOpen = false;
        change.HeadCountOpen = false;
        change.PaymentOpen = true;
        break;
    case RoleKind::Preset:
        change.Multiplier = role.Preset.Multiplier;
        change.HeadCount = role.Preset.HeadCount;
        change.Payment = role.Preset.Payment;
        break;
    // The defaults stand: no text is written, multiplier and head count are open, and payment is
    // locked.
    case RoleKind::None:
        break;
    }
    return change;
}

} // namespace pocheta
