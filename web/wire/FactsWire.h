#pragma once

#include <string>

namespace pocheta::web {

// The facts the page shares with the desktop, as JSON: {"version", "roundings": [{"unit",
// "caption"} for each item of the rounding group], "defaultRounding": its item index,
// "names": {"rows": [{"role", "multiplier", "headCount", "excluded", "payment"} for rows 1
// to 6], "bill", "totalHeadCount", "totalCollected", "balance", "calculate", "rounding"}:
// the fields' accessible names, "copyResults": the copy command's label, "resultsCode":
// {"label", "title", "close", "ofLink", "ofText", "linkNote", "textNote", "tooLong"}: the
// QR code command's label, its dialog's title and close button, the code's text
// alternatives for a link and a text, the notes on what it holds, and the note where
// the text is too long for a code}.
std::string FactsAnswer();

} // namespace pocheta::web
