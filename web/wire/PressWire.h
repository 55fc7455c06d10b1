#pragma once

#include "settlement/ReadSettlementInput.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pocheta::web {

// One press of the calculate button as the page asks for it.
struct PressRequest {
    int RoundingIndex = 1; // item index of the rounding group
    int RoleIndex1 = 0;    // item index of row 1's role box
    SheetTexts Sheet;      // its Role1 follows from RoleIndex1 when the press is made
};

// Every field of a press request, by its name, in the order the request carries them:
// the one description of the request that the page, the binding and the comparison
// with the native core all follow. The names are the share link's where the link
// carries the field (b, r, cN, xN, sN, eN, p1), i for the item index of row 1's role
// and d for the decimal separator. `visit(name, field)` gets an int, a std::string or
// a bool field; an int travels as decimal text, a bool as "1" or "".
template <typename Request, typename Visit> void ForEachPressField(Request &request, Visit &&visit)
{
    auto &sheet = request.Sheet;
    const auto rows = [&](char key, auto &fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            visit(std::string{key} + std::to_string(i + 1), fields[i]);
    };
    visit(std::string{"r"}, request.RoundingIndex);
    visit(std::string{"i"}, request.RoleIndex1);
    visit(std::string{"d"}, sheet.DecimalSeparator);
    visit(std::string{"b"}, sheet.Bill);
    rows('x', sheet.Multiplier);
    rows('s', sheet.HeadCount);
    rows('e', sheet.Checked);
    visit(std::string{"p1"}, sheet.Contribution);
    rows('c', sheet.RoleText);
}

// The field names in the request's order, as a JSON array of strings.
std::string PressFieldNamesAnswer();

// The request's fields as [name, text] in order (what the page sends).
std::vector<std::pair<std::string, std::string>> WritePressRequest(const PressRequest &request);

// The request from its fields in order; false when their number is wrong.
bool ReadPressRequest(const std::vector<std::string_view> &fields, PressRequest &request);

// The answer to a press, as JSON:
//   {"billText": the bill written back, or null,
//    "reports": [{"number", "line1", "line2"} for each report shown, in order],
//    "input": null after a report, else {"bill", "contributionMode", "contribution",
//             "multipliers": [the six doubles' bits, as DecimalAnswer gives them],
//             "headCounts": [six], "excluded": [six bools], "totalHeadCount",
//             "includedHeadCount"},
//    "failure": the standard exception display's text, or null,
//    "result": null unless settled, else {"payments": [six texts], "totalHeadCount",
//              "totalCollected", "balance", "roleHints": [six], "totalHint",
//              "balanceHint", "shareText"}: the texts as the window shows them}
std::string PressAnswer(const PressRequest &request);

// The answer to the request in `fields` (see ReadPressRequest), or {"error": "bad request"}
// when their number is wrong.
std::string PressAnswer(const std::vector<std::string_view> &fields);

// The decimal text form: the double's bits as 16 hex digits, or "" when the text does
// not convert.
std::string DecimalAnswer(std::string_view text, std::string_view separator);

// The integer text form: the value as plain decimal text, or "" when it does not convert.
std::string IntegerAnswer(std::string_view text);

} // namespace pocheta::web
