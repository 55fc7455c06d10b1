#pragma once

#include <string>
#include <string_view>

namespace pocheta {

// The names a screen reader gives the sheet's fields, and the labels of its
// commands: the window and the web page name their controls alike.

// The five fields of a member row.
enum class RowField { Role, Multiplier, HeadCount, Excluded, Payment };

// The name of a row's field, for rows 1 to 6: "1行目の役割", ...
std::string RowFieldName(RowField field, int row);

inline constexpr std::string_view BillName = "お会計の金額";
inline constexpr std::string_view TotalHeadCountName = "合計の人数";
inline constexpr std::string_view TotalCollectedName = "合計のお支払い金額";
inline constexpr std::string_view BalanceName = "今回の残金";
inline constexpr std::string_view CalculateName = "お勘定";
inline constexpr std::string_view RoundingName = "丸めの単位";

// The command that puts the last settlement on the clipboard (the desktop
// adds its access key).
inline constexpr std::string_view CopyResultsLabel = "計算結果をコピー";

// The command that shows the last settlement as a QR code for the others at
// the table to scan (the desktop adds its access key), and its dialog: the
// title, the close button, what the code holds and the note under it.
inline constexpr std::string_view ResultsCodeLabel = "QRコードを表示";
inline constexpr std::string_view ResultsCodeTitle = "計算結果のQRコード";
inline constexpr std::string_view ResultsCodeClose = "閉じる";
inline constexpr std::string_view ResultsCodeOfLink = "この計算を開くページへのリンクのQRコード";
inline constexpr std::string_view ResultsCodeOfText = "計算結果の文のQRコード";
inline constexpr std::string_view ResultsCodeLinkNote = "読み取ると、ページでこの計算が開きます";
inline constexpr std::string_view ResultsCodeTextNote = "読み取ると、下の計算結果が表示されます";
inline constexpr std::string_view ResultsCodeTooLong =
    "計算結果が長すぎるため、QRコードにできません";

} // namespace pocheta
