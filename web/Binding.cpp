// The web page's entry points into the core. Requests come in as fields of raw
// bytes ("<length>:<bytes>" each, so any text may pass); answers go out as JSON
// in a buffer that stays valid until the next call.

#include "base/TextConvert.h"
#include "base/Version.h"
#include "roles/RolePresets.h"
#include "settlement/Rounding.h"
#include "settlement/SheetNames.h"
#include "wire/Json.h"
#include "wire/PressWire.h"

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
using namespace pocheta::web;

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

// The press request's field names, in the order pocheta_press takes them.
POCHETA_EXPORT const char *pocheta_press_fields()
{
    answer = PressFieldNamesJson();
    return answer.c_str();
}

// One press of the calculate button: the fields in pocheta_press_fields' order.
POCHETA_EXPORT const char *pocheta_press(const char *request, std::size_t size)
{
    PressRequest press;
    if (!ReadPressRequest(SplitFields(request, size), press))
        answer = R"({"error":"bad request"})";
    else
        answer = PressAnswer(press);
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
    answer += R"(,"names":{"rows":)";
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
    answer += R"(,"open":{"multiplier":)";
    answer += change.MultiplierOpen ? "true" : "false";
    answer += ",\"headCount\":";
    answer += change.HeadCountOpen ? "true" : "false";
    answer += ",\"payment\":";
    answer += change.PaymentOpen ? "true" : "false";
    answer += "}}";
    return answer.c_str();
}

// The decimal text form (see DecimalAnswer). Fields: the text, the decimal separator.
POCHETA_EXPORT const char *pocheta_read_decimal(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = SplitFields(request, size);
    answer = fields.size() == 2 ? DecimalAnswer(fields[0], fields[1]) : std::string();
    return answer.c_str();
}

// The integer text form (see IntegerAnswer). Fields: the text.
POCHETA_EXPORT const char *pocheta_read_integer(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = SplitFields(request, size);
    answer = fields.size() == 1 ? IntegerAnswer(fields[0]) : std::string();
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
