// The web page's entry points into the core. Requests come in as fields of raw
// bytes ("<length>:<bytes>" each, so any text may pass); answers go out as JSON
// in a buffer that stays valid until the next call.

#include "base/TextConvert.h"
#include "base/Version.h"
#include "press/Press.h"
#include "roles/RolePresets.h"
#include "settlement/Rounding.h"
#include "settlement/SheetNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define POCHETA_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define POCHETA_EXPORT extern "C"
#endif

using namespace pocheta;

namespace {

std::string answer;

std::vector<std::string_view> SplitFields(const char *data, std::size_t size)
{
    std::vector<std::string_view> fields;
    std::string_view rest(data, size);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            break;
        std::size_t length = 0;
        for (const char c : rest.substr(0, colon)) {
            if (c < '0' || c > '9' || length > rest.size())
                return {};
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        rest.remove_prefix(colon + 1);
        length = std::min(length, rest.size());
        fields.push_back(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    return fields;
}

void Quote(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename Range, typename Write>
void List(std::string &out, const Range &items, Write write)
{
    out += '[';
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

void QuoteList(std::string &out, const auto &texts)
{
    List(out, texts, [&](const auto &text) { Quote(out, text); });
}

// The bits of a double as 16 hex digits: exact, and the same text in every build.
std::string Bits(double value)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string text(16, '0');
    for (int i = 0; i < 16; ++i)
        text[static_cast<std::size_t>(i)] = hex[(bits >> (60 - 4 * i)) & 15];
    return text;
}

int ToInt(std::string_view text)
{
    return TryStrToInt(text).value_or(-1);
}

void WriteInput(std::string &out, const SettlementInput &in)
{
    out += "{\"bill\":" + IntToStr(in.Bill);
    out += ",\"contributionMode\":";
    out += in.ContributionMode ? "true" : "false";
    out += ",\"contribution\":" + IntToStr(in.ContributionAmount);
    out += ",\"multipliers\":";
    List(out, in.Multiplier, [&](double m) { Quote(out, Bits(m)); });
    out += ",\"headCounts\":";
    List(out, in.HeadCount, [&](std::int32_t h) { out += IntToStr(h); });
    out += ",\"excluded\":";
    List(out, in.Excluded, [&](bool e) { out += e ? "true" : "false"; });
    out += ",\"totalHeadCount\":" + IntToStr(in.TotalHeadCount);
    out += ",\"includedHeadCount\":" + IntToStr(in.IncludedHeadCount) + "}";
}

void WriteResult(std::string &out, const PressOutcome &press)
{
    const SettlementText &text = press.Text;
    out += "{\"payments\":";
    QuoteList(out, text.Payment);
    out += ",\"totalHeadCount\":";
    Quote(out, text.TotalHeadCount);
    out += ",\"totalCollected\":";
    Quote(out, text.TotalCollected);
    out += ",\"balance\":";
    Quote(out, text.Balance);
    out += ",\"roleHints\":";
    QuoteList(out, text.RoleHint);
    out += ",\"totalHint\":";
    Quote(out, text.TotalHint);
    out += ",\"balanceHint\":";
    Quote(out, text.BalanceHint);
    out += ",\"shareText\":";
    Quote(out, press.ShareText);
    out += '}';
}

void Field(std::string &out, std::string_view name, std::string_view text)
{
    Quote(out, name);
    out += ':';
    Quote(out, text);
}

void OptionalText(std::string &out, const std::optional<std::string_view> &text)
{
    if (text)
        Quote(out, *text);
    else
        out += "null";
}

} // namespace

// Both role lists: row 1's, then the one of rows 2 to 6.
POCHETA_EXPORT const char *pocheta_role_lists()
{
    answer = "[";
    QuoteList(answer, RoleList(1));
    answer += ',';
    QuoteList(answer, RoleList(2));
    answer += ']';
    return answer.c_str();
}

// One press of the calculate button. Fields, in order: rounding index, item index of
// row 1's role box, decimal separator, bill, six multipliers, six head counts, six
// check boxes ("1" when checked), the contribution, and the six role boxes' texts.
POCHETA_EXPORT const char *pocheta_press(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = SplitFields(request, size);
    constexpr std::size_t FieldCount = 4 + 4 * RowCount + 1;
    answer.clear();
    if (fields.size() != FieldCount) {
        answer = "{\"error\":\"bad request\"}";
        return answer.c_str();
    }
    std::size_t next = 0;
    const Rounding rounding = RoundingAt(ToInt(fields[next++]));
    SheetTexts sheet;
    sheet.Role1 = LookupRole(1, ToInt(fields[next++])).Kind;
    sheet.DecimalSeparator = fields[next++];
    sheet.Bill = fields[next++];
    for (auto &text : sheet.Multiplier)
        text = fields[next++];
    for (auto &text : sheet.HeadCount)
        text = fields[next++];
    for (auto &checked : sheet.Checked)
        checked = fields[next++] == "1";
    sheet.Contribution = fields[next++];
    for (auto &text : sheet.RoleText)
        text = fields[next++];

    const PressOutcome press = Press(sheet, rounding);
    answer = "{\"billText\":";
    if (press.BillText)
        Quote(answer, *press.BillText);
    else
        answer += "null";
    answer += ",\"reports\":";
    List(answer, press.Reports, [&](const ErrorReport &report) {
        answer += "{\"number\":" + IntToStr(ReportNumber(report.Id)) + ",\"line1\":";
        Quote(answer, report.Line1);
        answer += ",\"line2\":";
        Quote(answer, report.Line2);
        answer += '}';
    });
    answer += ",\"input\":";
    if (!press.Input) {
        answer += "null,\"failure\":null,\"result\":null}";
        return answer.c_str();
    }
    WriteInput(answer, *press.Input);
    if (press.Failure) {
        answer += ",\"failure\":";
        Quote(answer, *press.Failure);
        answer += ",\"result\":null}";
        return answer.c_str();
    }
    answer += ",\"failure\":null,\"result\":";
    WriteResult(answer, press);
    answer += '}';
    return answer.c_str();
}

// The facts the page shares with the desktop: {"version", "roundings": [{"unit",
// "caption"}...], "defaultRounding", "names": {"rows": [{"role", "multiplier",
// "headCount", "excluded", "payment"} for rows 1 to 6], "bill", "totalHeadCount",
// "totalCollected", "balance", "calculate", "rounding"}, "copyResults"}.
POCHETA_EXPORT const char *pocheta_facts()
{
    answer = "{";
    Field(answer, "version", Version);
    answer += ",\"roundings\":";
    List(answer, RoundingChoices, [&](const RoundingChoice &choice) {
        answer += "{\"unit\":" + IntToStr(choice.Unit) + ',';
        Field(answer, "caption", choice.Caption);
        answer += '}';
    });
    answer += ",\"defaultRounding\":" + IntToStr(ItemIndexOf(DefaultRounding));
    answer += ",\"names\":{\"rows\":";
    std::array<int, RowCount> rows{};
    for (std::size_t i = 0; i < RowCount; ++i)
        rows[i] = static_cast<int>(i) + 1;
    List(answer, rows, [&](int row) {
        answer += '{';
        Field(answer, "role", RowFieldName(RowField::Role, row));
        answer += ',';
        Field(answer, "multiplier", RowFieldName(RowField::Multiplier, row));
        answer += ',';
        Field(answer, "headCount", RowFieldName(RowField::HeadCount, row));
        answer += ',';
        Field(answer, "excluded", RowFieldName(RowField::Excluded, row));
        answer += ',';
        Field(answer, "payment", RowFieldName(RowField::Payment, row));
        answer += '}';
    });
    for (const auto &[name, text] : {std::pair{"bill", BillName},
                                     {"totalHeadCount", TotalHeadCountName},
                                     {"totalCollected", TotalCollectedName},
                                     {"balance", BalanceName},
                                     {"calculate", CalculateName},
                                     {"rounding", RoundingName}}) {
        answer += ',';
        Field(answer, name, text);
    }
    answer += "},";
    Field(answer, "copyResults", CopyResultsLabel);
    answer += '}';
    return answer.c_str();
}

// What choosing item `itemIndex` in row `row` does to the row: {"multiplier",
// "headCount", "payment": the text written or null when the field keeps its
// text, "open": {"multiplier", "headCount", "payment"}: whether the field takes
// typing}.
POCHETA_EXPORT const char *pocheta_role_change(int row, int itemIndex)
{
    const RoleEffect change = ChangeRole(row, itemIndex);
    answer = "{\"multiplier\":";
    OptionalText(answer, change.Multiplier);
    answer += ",\"headCount\":";
    OptionalText(answer, change.HeadCount);
    answer += ",\"payment\":";
    OptionalText(answer, change.Payment);
    answer += ",\"open\":{\"multiplier\":";
    answer += change.MultiplierOpen ? "true" : "false";
    answer += ",\"headCount\":";
    answer += change.HeadCountOpen ? "true" : "false";
    answer += ",\"payment\":";
    answer += change.PaymentOpen ? "true" : "false";
    answer += "}}";
    return answer.c_str();
}

// The decimal text form: the double's bits as 16 hex digits, or "" when the text does
// not convert. Fields: the text, the decimal separator.
POCHETA_EXPORT const char *pocheta_read_decimal(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = SplitFields(request, size);
    answer.clear();
    if (fields.size() == 2)
        if (const auto value = TryStrToFloat(fields[0], fields[1]))
            answer = Bits(*value);
    return answer.c_str();
}

// The integer text form: the value as plain decimal text, or "" when it does not convert.
POCHETA_EXPORT const char *pocheta_read_integer(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = SplitFields(request, size);
    answer.clear();
    if (fields.size() == 1)
        if (const auto value = TryStrToInt(fields[0]))
            answer = IntToStr(*value);
    return answer.c_str();
}

POCHETA_EXPORT char *pocheta_alloc(std::size_t size)
{
    return static_cast<char *>(std::malloc(size > 0 ? size : 1));
}

POCHETA_EXPORT void pocheta_free(char *data)
{
    std::free(data);
}
