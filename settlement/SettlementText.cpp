/*
 * Turns the settlement's numbers into field texts first, then builds the hint sentences from those
 * same strings, so a field and its hint show the same figure.
 */
#include "SettlementText.h"

#include "platform/TextConvert.h"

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

    // Role text "x" with a payment of 3000 gives "xは、3000円です".
    for (int row = 0; row < RowCount; ++row)
        text.RoleHint[row] = roleTexts[row] + "は、" + text.Payment[row] + "円です";
    text.TotalHint = text.TotalHeadCount + "人で" + text.TotalCollected + "円の支払いです";
    text.BalanceHint = "残金は" + text.Balance + "円です";
    return text;
}

} // namespace pocheta
