#pragma once

#include "settlement/ComputeSettlement.h"
#include "settlement/ReadSettlementInput.h"
#include "settlement/SettlementText.h"

#include <optional>
#include <string>
#include <vector>

namespace pocheta {

// Everything one press of the calculate button shows, in the order it is shown:
// the bill written back, the error reports one after another, then either the
// failure or the results with their hints. The share text is what the copy
// command passes on afterwards.
struct PressOutcome {
    std::optional<std::string> BillText; // present when the bill was accepted
    std::vector<ErrorReport> Reports;    // at most two
    std::optional<SettlementInput> Input;
    std::optional<std::string> Failure; // the standard exception display's text
    std::optional<SettlementResult> Result;
    SettlementText Text;   // the result texts and hints, with a result only
    std::string ShareText; // with a result only

    // Whether the press got as far as results.
    bool Settled() const { return Result.has_value(); }
};

// One press: reads and checks the sheet, splits the bill and builds every text.
PressOutcome Press(const SheetTexts &sheet, Rounding rounding);

} // namespace pocheta
