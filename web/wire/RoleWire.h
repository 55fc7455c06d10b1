#pragma once

#include <string>

namespace pocheta::web {

// The role lists, as JSON: [row 1's list, the list of rows 2 to 6], each an array of the
// entries' texts in their order.
std::string RoleListsAnswer();

// What choosing item `itemIndex` (-1 for none) of row `row`'s role box does to the row, as
// JSON: {"multiplier", "headCount", "payment": the text written into the field, or null
// when it keeps its text; "open": {"multiplier", "headCount", "payment"}: whether the field
// takes typing}.
std::string RoleChangeAnswer(int row, int itemIndex);

} // namespace pocheta::web
