/*
 * Turns one sheet of typed texts into everything to be shown, in three stages: read, split,
 * format. Each stage needs the value of the one before, and an early return keeps what was already
 * filled, such as the reports.
 */
#include "Press.h"

#include "base/Exception.h"

namespace pocheta {

PressOutcome Press(const SheetTexts &sheet, Rounding rounding)
{
    ReadOutcome read = ReadSettlementInput(sheet);
    PressOutcome outcome;
    outcome.BillText = std::move(read.BillText);
    outcome.Reports = std::move(read.Reports);
    outcome.Input = read.Input;
    // The reports explain this stop, so Failure stays empty.
    if (!outcome.Input)
        return outcome;

    outcome.Result = ComputeSettlement(*outcome.Input, rounding);
    if (!outcome.Result) {
        // No share units to divide by: the failure the standard display shows.
        outcome.Failure = ExceptionDisplayText(DivByZeroError().Message());
        return outcome;
    }
    outcome.Text = FormatSettlement(*outcome.Result, sheet.RoleText);
    outcome.ShareText = FormatShareText(*outcome.Input, *outcome.Result, sheet.RoleText, rounding);
    return outcome;
}

} // namespace pocheta
