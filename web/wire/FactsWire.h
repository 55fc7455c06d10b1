#pragma once

#include <string>

namespace pocheta::web {

// The facts the page shares with the desktop, as JSON: {"version", "roundings": [{"unit",
// "caption"} for each item of the rounding group], "defaultRounding": its item index,
// "names": {"rows": [{"role", "multiplier", "headCount", "excluded", "payment"} for rows 1
// to 6], "bill", "totalHeadCount", "totalCollected", "balance", "calculate", "rounding"}:
// the fields' accessible names, "copyResults": the copy command's label}.
std::string FactsAnswer();

} // namespace pocheta::web
