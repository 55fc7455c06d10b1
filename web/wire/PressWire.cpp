/*
 * Turns a press request into named text fields and back, and writes the JSON answer to a press.
 * Listing the names, writing and reading all walk the request through ForEachPressField, so a
 * field added there reaches all three in the same place. PressAnswer runs the press and writes its
 * outcome stage by stage, while the decimal and integer answers only convert one text.
 */
#include "PressWire.h"

#include "Json.h"
#include "base/TextConvert.h"
#include "press/Press.h"
#include "roles/RolePresets.h"

#include <cstdint>
#include <type_traits>

namespace pocheta::web {

namespace {

void WriteInput(std::string &out, const SettlementInput &in)
{
    out += "{\"bill\":" + IntToStr(in.Bill);
    out += ",\"contributionMode\":";
    out += in.ContributionMode ? "true" : "false";
    out += ",\"contribution\":" + IntToStr(in.ContributionAmount);
    out += ",\"multipliers\":";
    // Multipliers go out as bit patterns, so a difference in the last bit shows and no decimal
    // formatting can hide it.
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

} // namespace

std::string PressFieldNamesJson()
{
    std::vector<std::string> names;
    PressRequest request;
    // The default request only serves to be walked; its values are not used.
    ForEachPressField(request, [&](const std::string &name, auto &) { names.push_back(name); });
    std::string out;
    QuoteList(out, names);
    return out;
}

std::vector<std::pair<std::string, std::string>> WritePressRequest(const PressRequest &request)
{
    std::vector<std::pair<std::string, std::string>> fields;
    // The request is const here, so decay_t has to strip const and the reference before the type
    // can match bool or int.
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
    // Checked before anything is stored, so a wrong number leaves the request untouched and the
    // indexing below stays in range.
    if (fields.size() != count)
        return false;
    std::size_t next = 0;
    ForEachPressField(request, [&](const std::string &, auto &field) {
        const std::string_view text = fields[next++];
        using Field = std::decay_t<decltype(field)>;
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
    // The role kind is not a field of the request. It is set on a copy of the sheet, from the item
    // index, before the press reads it.
    sheet.Role1 = LookupRole(1, request.RoleIndex1).Kind;
    const PressOutcome press = Press(sheet, RoundingAt(request.RoundingIndex));
    std::string answer = "{\"billText\":";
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
    // Without an input there is neither failure nor result, but both keys are still written as
    // null, so an answer has the same keys however far the press got.
    if (!press.Input)
        return answer + R"(null,"failure":null,"result":null})";
    WriteInput(answer, *press.Input);
    // A failure comes after the input was read, so the input is already in the answer and only the
    // result is null.
    if (press.Failure) {
        answer += ",\"failure\":";
        Quote(answer, *press.Failure);
        return answer + ",\"result\":null}";
    }
    answer += R"(,"failure":null,"result":)";
    WriteResult(answer, press);
    return answer + '}';
}

std::string DecimalAnswer(std::string_view text, std::string_view separator)
{
    const auto value = TryStrToFloat(text, separator);
    // The empty text cannot be confused with zero, which gives sixteen "0" digits.
    return value ? Bits(*value) : std::string();
}

std::string IntegerAnswer(std::string_view text)
{
    const auto value = TryStrToInt(text);
    return value ? IntToStr(*value) : std::string();
}

} // namespace pocheta::web
