#pragma once

#include "settlement/SettlementInput.h"

#include <array>
#include <optional>
#include <string>

namespace pocheta {

// One member row as the share link carries it: every field the control's text
// (UTF-8), the exclusion as the box's state.
struct LinkRow {
    std::string Role;
    std::string Multiplier;
    std::string HeadCount;
    bool Excluded = false;
    std::string Payment;
};

// The sheet as the share link carries it.
struct LinkSheet {
    std::string Bill;
    int RoundingIndex = 1; // item index of the rounding group
    std::array<LinkRow, RowCount> Rows{};
};

// A link's limits: a field of at most LinkFieldLength UTF-16 code units, the
// fragment at most LinkLength characters, and no control character (C0, DEL or
// C1) in any field. A sheet beyond them has no link.
inline constexpr std::size_t LinkFieldLength = 64;
inline constexpr std::size_t LinkLength = 8000;

// The share link's fragment for `sheet`, the text after '#' in the page's
// address, as the web page writes it: form-encoded parameters v=1, b, r, then
// for each row n that is not as it starts cN, xN, sN, eN=1 when it is left out
// of the top-up and pN when its payment is not "0". Nothing when the sheet is
// beyond the link's limits or a field is no UTF-8.
std::optional<std::string> ShareLinkFragment(const LinkSheet &sheet);

} // namespace pocheta
