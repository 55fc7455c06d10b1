#pragma once

// The fuzz_press input layout, read alike by the fuzzer and by the web
// edition's differential driver, which replays the same corpus.
//
// Byte 0 holds the six check boxes (bits 0-5) and the decimal separator
// (bit 6: ","); byte 1 picks the role index of row 1 (-1 to 17); byte 2 the
// rounding index (-2 to 6). The rest is split at "|" into the bill, six
// multipliers, six head counts and the contribution, in that order. The role
// boxes' texts are not part of the input.

#include "roles/RolePresets.h"
#include "settlement/ReadSettlementInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pocheta {

struct FuzzPress {
    SheetTexts Sheet;
    int RoleIndex1 = 0;
    int RoundingIndex = 1;
};

inline FuzzPress ReadFuzzPress(const std::uint8_t *data, std::size_t size)
{
    FuzzPress press;
    SheetTexts &sheet = press.Sheet;
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    for (std::size_t row = 0; row < RowCount; ++row)
        sheet.Checked[row] = ((flags >> row) & 1) != 0;
    sheet.DecimalSeparator = (flags & 0x40) != 0 ? "," : ".";
    press.RoleIndex1 = size > 1 ? data[1] % 19 - 1 : 0;
    sheet.Role1 = LookupRole(1, press.RoleIndex1).Kind;
    press.RoundingIndex = size > 2 ? data[2] % 9 - 2 : 1;

    std::vector<std::string> fields(1);
    for (std::size_t i = 3; i < size; ++i) {
        if (data[i] == '|')
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    fields.resize(2 + 2 * RowCount);
    sheet.Bill = fields[0];
    for (std::size_t row = 0; row < RowCount; ++row) {
        sheet.Multiplier[row] = fields[1 + row];
        sheet.HeadCount[row] = fields[1 + RowCount + row];
    }
    sheet.Contribution = fields[1 + 2 * RowCount];
    return press;
}

} // namespace pocheta
