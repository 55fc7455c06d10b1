/*
 * Builds one JSON object of fixed facts: the version, the rounding choices, the field names and
 * the dialog wording. FactsAnswer drives a single JsonWriter and the helpers append to that same
 * writer, so the order of the calls is the order of the keys. The helpers write only fields; the
 * braces come from JsonWriter::Write around the callable or the Describe overload.
 */
#include "FactsWire.h"

#include "JsonWriter.h"
#include "base/Version.h"
#include "settlement/Rounding.h"
#include "settlement/SettlementInput.h"
#include "settlement/SheetNames.h"

#include <array>
#include <numeric>

namespace pocheta::web {

// Write reaches this by argument-dependent lookup through JsonWriter's namespace, once for each
// item of RoundingChoices; inside the unnamed namespace it would not be found.
void Describe(JsonWriter &json, const RoundingChoice &choice)
{
    json.Field("unit", choice.Unit);
    json.Field("caption", choice.Caption);
}

namespace {

void RowNames(JsonWriter &json, int row)
{
    json.Write([&] {
        json.Field("role", RowFieldName(RowField::Role, row));
        json.Field("multiplier", RowFieldName(RowField::Multiplier, row));
        json.Field("headCount", RowFieldName(RowField::HeadCount, row));
        json.Field("excluded", RowFieldName(RowField::Excluded, row));
        json.Field("payment", RowFieldName(RowField::Payment, row));
    });
}

void Names(JsonWriter &json)
{
    std::array<int, RowCount> rows{};
    // Rows count from 1, so the array holds 1 to RowCount and each number goes to RowFieldName
    // unchanged.
    std::iota(rows.begin(), rows.end(), 1);
    json.Key("rows");
    json.Array(rows, [&](int row) { RowNames(json, row); });
    json.Field("bill", BillName);
    json.Field("totalHeadCount", TotalHeadCountName);
    json.Field("totalCollected", TotalCollectedName);
    json.Field("balance", BalanceName);
    json.Field("calculate", CalculateName);
    json.Field("rounding", RoundingName);
}

// The QR code command and its dialog, as the desktop words them.
void ResultsCode(JsonWriter &json)
{
    json.Field("label", ResultsCodeLabel);
    json.Field("title", ResultsCodeTitle);
    json.Field("close", ResultsCodeClose);
    json.Field("ofLink", ResultsCodeOfLink);
    json.Field("ofText", ResultsCodeOfText);
    json.Field("linkNote", ResultsCodeLinkNote);
    json.Field("textNote", ResultsCodeTextNote);
    json.Field("tooLong", ResultsCodeTooLong);
}

} // namespace

std::string FactsAnswer()
{
    JsonWriter json;
    json.Write([&] {
        json.Field("version", Version);
        json.Field("roundings", RoundingChoices);
        json.Field("defaultRounding", ItemIndexOf(DefaultRounding));
        json.Field("names", [&] { Names(json); });
        json.Field("copyResults", CopyResultsLabel);
        json.Field("resultsCode", [&] { ResultsCode(json); });
    });
    return json.Text();
}

} // namespace pocheta::web
