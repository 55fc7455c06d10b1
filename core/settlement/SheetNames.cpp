#include "SheetNames.h"

#include "base/TextConvert.h"

namespace pocheta {

std::string RowFieldName(RowField field, int row)
{
    std::string prefix = IntToStr(row) + "行目";
    switch (field) {
    case RowField::Role:
        return prefix + "の役割";
    case RowField::Multiplier:
        return prefix + "の倍率";
    case RowField::HeadCount:
        return prefix + "の人数";
    case RowField::Excluded:
        return prefix + "を丸め時の加算から除外";
    case RowField::Payment:
        // Row 1's payment field takes the contribution in contribution mode.
        return prefix + "の1人あたりのお支払い金額" + (row == 1 ? "、またはカンパの金額" : "");
    }
    return prefix;
}

} // namespace pocheta
