/*
 * Carries a press of the calculate button from flat text fields to a JSON answer. ReadPressRequest
 * fills a PressRequest, PressAnswer runs Press on it, and the Describe overloads write the outcome
 * through JsonWriter. Listing the names, writing, counting and reading all walk ForEachPressField,
 * so a field has the same position in each of them. DecimalAnswer and the multipliers share Bits,
 * so equal doubles give equal text in both.
 */
#include "PressWire.h"

#include "JsonWriter.h"
#include "base/TextConvert.h"
#include "press/Press.h"
#include "roles/RolePresets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace pocheta::web {

namespace {

// The bits of a double as 16 hex digits: exact, and the same text in every build.
std::string Bits(double value)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string text(16, '0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = hex[(bits >> (60 - 4 * i)) & 15];
    return text;
}

} // namespace

void Describe(JsonWriter &json, const ErrorReport &report)
{
    json.Field("number", ReportNumber(report.Id));
    json.Field("line1", report.Line1);
    json.Field("line2", report.Line2);
}

void Describe(JsonWriter &json, const SettlementInput &in)
{
    std::array<std::string, RowCount> multipliers;
    // JsonWriter has no form for a double, so the multipliers go out as text. The output array
    // holds RowCount items, which in.Multiplier must not exceed.
    std::transform(in.Multiplier.begin(), in.Multiplier.end(), multipliers.begin(), Bits);
    json.Field("bill", in.Bill);
    json.Field("contributionMode", in.ContributionMode);
    json.Field("contribution", in.ContributionAmount);
    json.Field("multipliers", multipliers);
    json.Field("headCounts", in.HeadCount);
    json.Field("excluded", in.Excluded);
    json.Field("totalHeadCount", in.TotalHeadCount);
    json.Field("includedHeadCount", in.IncludedHeadCount);
}

void Describe(JsonWriter &json, const PressOutcome &press)
{
    const SettlementText &text = press.Text;
    json.Field("billText", press.BillText);
    json.Field("reports", press.Reports);
    json.Field("input", press.Input);
    json.Field("failure", press.Failure);
    json.Key("result");
    // The key is already written, so both paths must write a value: null here or the object below.
    if (!press.Result) {
        json.Write(std::nullopt);
        return;
    }
    json.Write([&] {
        json.Field("payments", text.Payment);
        json.Field("totalHeadCount", text.TotalHeadCount);
        json.Field("totalCollected", text.TotalCollected);
        json.Field("balance", text.Balance);
        json.Field("roleHints", text.RoleHint);
        json.Field("totalHint", text.TotalHint);
        json.Field("balanceHint", text.BalanceHint);
        json.Field("shareText", press.ShareText);
    });
}

std::string PressFieldNamesAnswer()
{
    std::vector<std::string> names;
    PressRequest request;
    // Only the names are used; the default request just gives the walk an object to visit.
    ForEachPressField(request, [&](const std::string &name, auto &) { names.push_back(name); });
    JsonWriter json;
    json.Write(names);
    return json.Text();
}

std::vector<std::pair<std::string, std::string>> WritePressRequest(const PressRequest &request)
{
    std::vector<std::pair<std::string, std::string>> fields;
    ForEachPressField(request, [&](const std::string &name, const auto &field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>)
            fields.emplace_back(name, field ? "1" : "");
        else if constexpr (std::is_same_v<Field, int>)
            fields.emplace_back(name, IntToStr(field));
        else
            fields.emplace_back(name, field);
    });
    return fields;
}

bool ReadPressRequest(const std::vector<std::string_view> &fields, PressRequest &request)
{
    std::size_t count = 0;
    ForEachPressField(request, [&](const std::string &, auto &) { ++count; });
    // The count is checked before anything is assigned, so a refused request keeps its old values
    // and fields[next++] below stays in range.
    if (fields.size() != count)
        return false;
    std::size_t next = 0;
    ForEachPressField(request, [&](const std::string &, auto &field) {
        const std::string_view text = fields[next++];
        using Field = std::decay_t<decltype(field)>;
        // Only "1" reads as true; "", "0" and "true" read as false.
        if constexpr (std::is_same_v<Field, bool>)
            field = text == "1";
        else if constexpr (std::is_same_v<Field, int>)
            field = TryStrToInt(text).value_or(-1);
        else
            field = text;
    });
    return true;
}

std::string PressAnswer(const PressRequest &request)
{
    SheetTexts sheet = request.Sheet;
    // Role1 is not among the visited fields, so it is set from RoleIndex1, on a copy, before Press
    // gets the sheet.
    sheet.Role1 = LookupRole(1, request.RoleIndex1).Kind;
    JsonWriter json;
    json.Write(Press(sheet, RoundingAt(request.RoundingIndex)));
    return json.Text();
}

std::string PressAnswer(const std::vector<std::string_view> &fields)
{
    PressRequest request;
    if (ReadPressRequest(fields, request))
        return PressAnswer(request);
    JsonWriter json;
    json.Write([&] { json.Field("error", "bad request"); });
    return json.Text();
}

std::string DecimalAnswer(std::string_view text, std::string_view separator)
{
    const auto value = TryStrToFloat(text, separator);
    // An empty answer means failure, since a converted value gives 16 digits, even 0.0.
    return value ? Bits(*value) : std::string();
}

std::string IntegerAnswer(std::string_view text)
{
    const auto value = TryStrToInt(text);
    return value ? IntToStr(*value) : std::string();
}

} // namespace pocheta::web
