/*
 * Builds the texts shown after a split: field texts and hints in one function, a multi-line
 * summary for sharing in the other. Both take the computed amounts as they are and only turn them
 * into text, naming rows by the role texts passed in.
 */
#include "SettlementText.h"

#include "base/TextConvert.h"

namespace pocheta {

SettlementText FormatSettlement(const SettlementResult &result,
                                const std::array<std::string, RowCount> &roleTexts)
{
    SettlementText text;
    for (int row = 0; row < RowCount; ++row)
        text.Payment[row] = IntToStr(result.PayPerPerson[row]);
    text.TotalHeadCount = IntToStr(result.TotalHeadCount);
    text.TotalCollected = IntToStr(result.TotalCollected);
    text.Balance = IntToStr(result.Balance);

    // The hints reuse the strings made above, so those must be filled first. Rows not in use get a
    // hint too, with 0 as the amount.
    for (int row = 0; row < RowCount; ++row)
        text.RoleHint[row] = roleTexts[row] + "は、" + text.Payment[row] + "円です";
    text.TotalHint = text.TotalHeadCount + "人で" + text.TotalCollected + "円の支払いです";
    text.BalanceHint = "残金は" + text.Balance + "円です";
    return text;
}

std::string FormatShareText(const SettlementInput &input, const SettlementResult &result,
                            const std::array<std::string, RowCount> &roleTexts, Rounding rounding)
{
    std::string text = "お会計 " + IntToStr(input.Bill) + "円（";
    text += RoundingCaption(rounding);
    text += "）";
    for (int row = 0; row < RowCount; ++row) {
        // Row 1 holds no people of its own while it carries the contribution.
        if (input.HeadCount[row] <= 0 || input.Multiplier[row] <= 0.0 ||
            (input.ContributionMode && row == 0))
            continue;
        text += "\n" + roleTexts[row] + " " + IntToStr(result.PayPerPerson[row]) + "円 × " +
                IntToStr(input.HeadCount[row]) + "人";
    }
    // The contribution follows the paying rows and has no head count, since it is one sum. The
    // collected total below already includes it.
    if (input.ContributionMode)
        text += "\n" + roleTexts[0] + " " + IntToStr(input.ContributionAmount) + "円";
    text += "\n合計 " + IntToStr(result.TotalHeadCount) + "人 " + IntToStr(result.TotalCollected) +
            "円";
    text += "\n今回の残金 " + IntToStr(result.Balance) + "円";
    return text;
}

} // namespace pocheta
