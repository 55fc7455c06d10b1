// The wire library on its own: the JSON every answer is written in, and the framing of a
// request's fields. The differential test (scripts/check-7-web.sh) then compares every
// answer with the WebAssembly core's, as the page reads it.

#include "base/Version.h"
#include "press/Press.h"
#include "roles/RolePresets.h"
#include "settlement/Rounding.h"
#include "settlement/SheetNames.h"
#include "wire/FactsWire.h"
#include "wire/JsonWriter.h"
#include "wire/PressWire.h"
#include "wire/RequestFields.h"
#include "wire/RoleWire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace pocheta;
using namespace pocheta::web;

namespace {

// Copies the bytes by explicit length, so a NUL inside the text survives and the result outlives a
// temporary string passed in.
QByteArray Bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// A fresh writer holds just this one value, so the result is the complete JSON string with its
// surrounding quotes.
std::string Json(std::string_view text)
{
    JsonWriter json;
    json.Write(text);
    return json.Text();
}

// `text` parsed as the page parses an answer: strictly, or a failure.
QJsonDocument Parse(const std::string &text)
{
    // On a syntax error fromJson returns a null document. Parse only warns, and the test fails
    // later, when the caller finds no object, an empty array or a missing value.
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(Bytes(text), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON (%s): %s", qPrintable(error.errorString()), text.c_str());
    return document;
}

// The worked example's first rows, row 1 under the role text `role` as typed.
PressRequest TypedRole(const std::string &role)
{
    PressRequest request;
    // An index that names no list item, so row 1 counts as typed text and `role` is what the
    // answer has to show.
    request.RoleIndex1 = -1;
    SheetTexts &sheet = request.Sheet;
    sheet.Bill = "10000";
    // With the head counts below, the shares are 3.0 x 1 + 1.0 x 3 + 0.5 x 2 = 7, and 10000 / 7 is
    // about 1428.57 a share. Rounded up to hundreds the rows pay 4300, 1500 and 800 a head, 10400
    // in all, which agrees with the balance of 400 that everyAnswerIsWellFormed expects. The last
    // three rows have no heads and add nothing.
    sheet.Multiplier = {"3.0", "1.0", "0.5", "0.0", "0.0", "0.0"};
    sheet.HeadCount = {"1", "3", "2", "0", "0", "0"};
    sheet.Contribution.assign(1, '0'); // not = "0": GCC 12 warns of a false overlap
    sheet.RoleText = {role, "男の人", "女の人", "", "", ""};
    return request;
}

// Three bytes in UTF-8, EF BF BD, which the expected strings repeat once for each broken piece of
// input.
const std::string Replacement = "\uFFFD";

// Sorting both sides makes a comparison depend on which keys are present and not on their order.
QStringList SortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Takes its list by value so that a test can write the expected keys in any order.
QStringList Sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// Keeps an absent text (JSON null) apart from an empty one (""), so an answer that mixes up the
// two fails the comparison.
QJsonValue Text(const std::optional<std::string_view> &text)
{
    return text ? QJsonValue(QString::fromUtf8(Bytes(*text))) : QJsonValue(QJsonValue::Null);
}

// For lists whose elements are all present: each must convert to a string_view, so unlike Text
// this never yields a null.
template <typename Texts> QJsonArray TextArray(const Texts &texts)
{
    QJsonArray array;
    for (const auto &text : texts)
        array.append(QString::fromUtf8(Bytes(text)));
    return array;
}

// A double's bits as the answers carry them: 16 hex digits.
QString BitsOf(double value)
{
    // number() drops leading zeros, so the padding is needed: 0.0 gives "0" and becomes sixteen
    // zeros, while 1.0 gives 3ff0000000000000 as it stands. Comparing bits also tells -0 from 0,
    // which comparing values would not.
    return QString::number(std::bit_cast<std::uint64_t>(value), 16).rightJustified(16, '0');
}

// Builds the expected "input" member, null when the press got no valid input. The key names are
// the ones the page reads, so renaming one here means renaming it in the answer too.
QJsonValue InputJson(const std::optional<SettlementInput> &in)
{
    if (!in)
        return QJsonValue::Null;
    QJsonArray multipliers;
    QJsonArray headCounts;
    QJsonArray excluded;
    for (std::size_t row = 0; row < RowCount; ++row) {
        // Multipliers go as bit patterns in strings, so a difference in the last bit shows. The
        // head counts are integers and go as plain numbers.
        multipliers.append(BitsOf(in->Multiplier[row]));
        headCounts.append(in->HeadCount[row]);
        excluded.append(in->Excluded[row]);
    }
    return QJsonObject{{"bill", in->Bill},
                       {"contributionMode", in->ContributionMode},
                       {"contribution", in->ContributionAmount},
                       {"multipliers", multipliers},
                       {"headCounts", headCounts},
                       {"excluded", excluded},
                       {"totalHeadCount", in->TotalHeadCount},
                       {"includedHeadCount", in->IncludedHeadCount}};
}

// Whether there is a result is decided by press.Result alone, though the values shown come from
// press.Text and press.ShareText.
QJsonValue ResultJson(const PressOutcome &press)
{
    if (!press.Result)
        return QJsonValue::Null;
    const SettlementText &text = press.Text;
    return QJsonObject{{"payments", TextArray(text.Payment)},
                       {"totalHeadCount", Text(text.TotalHeadCount)},
                       {"totalCollected", Text(text.TotalCollected)},
                       {"balance", Text(text.Balance)},
                       {"roleHints", TextArray(text.RoleHint)},
                       {"totalHint", Text(text.TotalHint)},
                       {"balanceHint", Text(text.BalanceHint)},
                       {"shareText", Text(press.ShareText)}};
}

// Everything a press shows, as its answer must carry it.
QJsonObject OutcomeJson(const PressOutcome &press)
{
    // The array keeps the order in which the press made its reports, and the comparison depends on
    // that order.
    QJsonArray reports;
    for (const ErrorReport &report : press.Reports)
        reports.append(QJsonObject{{"number", ReportNumber(report.Id)},
                                   {"line1", Text(report.Line1)},
                                   {"line2", Text(report.Line2)}});
    // All five members are present for every outcome. What a press did not produce is null, or an
    // empty array for the reports, and is not left out.
    return QJsonObject{{"billText", Text(press.BillText)},
                       {"reports", reports},
                       {"input", InputJson(press.Input)},
                       {"failure", Text(press.Failure)},
                       {"result", ResultJson(press)}};
}

} // namespace

// Lets a PressRequest be a column of a test's data table. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace, and before addColumn and QFETCH
// use the type.
Q_DECLARE_METATYPE(PressRequest)

class TestWire : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data fills the table
    // for the slot of the same name without the suffix. Rename the two together, or the test loses
    // its rows.
    void stringsAreWrittenAsJsonStringifyWritesThem_data();
    void stringsAreWrittenAsJsonStringifyWritesThem();
    void bytesThatAreNotUtf8BecomeReplacementCharacters_data();
    void bytesThatAreNotUtf8BecomeReplacementCharacters();
    void valuesFollowEachOtherWithCommas();
    void typedRoleComesBackIntact_data();
    void typedRoleComesBackIntact();
    void everyAnswerIsWellFormed();
    void pressAnswerCarriesTheReports();
    void pressAnswerCarriesTheWholeOutcome_data();
    void pressAnswerCarriesTheWholeOutcome();
    void factsCarryTheCoresFacts();
    void roleListsCarryBothLists();
    void roleChangeCarriesItsEffect();
    void textFormAnswers_data();
    void textFormAnswers();
    void requestFieldsSplitByTheirLengths_data();
    void requestFieldsSplitByTheirLengths();
    void pressRequestOfTheWrongSizeIsABadRequest();
};

void TestWire::stringsAreWrittenAsJsonStringifyWritesThem_data()
{
    // The "json" column holds the whole written value, including the outer quotes.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray(R"("abc")");
    QTest::newRow("backslash, the yen key") << QByteArray("\\") << QByteArray(R"("\\")");
    // The input is six characters, a backslash and then u0041. Were the backslash not doubled, a
    // reader would decode the sequence to "A".
    QTest::newRow("backslash before u") << QByteArray("\\u0041") << QByteArray(R"("\\u0041")");
    QTest::newRow("backslash before n") << QByteArray("C:\\new") << QByteArray(R"("C:\\new")");
    QTest::newRow("quotes") << QByteArray("\"社長\"") << QByteArray(R"("\"社長\"")");
    QTest::newRow("short escapes") << QByteArray("\b\t\n\f\r") << QByteArray(R"("\b\t\n\f\r")");
    // The length 3 is given because the literal starts with a NUL, at which a length found by
    // scanning would stop with 0.
    QTest::newRow("other controls")
        << QByteArray("\0\x01\x1f", 3) << QByteArray(R"("\u0000\u0001\u001f")");
    // JSON requires escapes only below U+0020 and for the quote and backslash, so DEL and the
    // slash pass through as they are.
    QTest::newRow("delete and slash") << QByteArray("\x7f/") << QByteArray("\"\x7f/\"");
    QTest::newRow("beyond the BMP") << QByteArray("🍣さん") << QByteArray("\"🍣さん\"");
    QTest::newRow("line separators")
        << QByteArray("\u2028\u2029") << QByteArray("\"\u2028\u2029\"");
    QTest::newRow("markup") << QByteArray("</script>") << QByteArray("\"</script>\"");
    // These are U+0080 and U+07FF, the first and last code points that take two bytes. The rows
    // below do the same for U+0800 and U+FFFF, then U+10000, then U+10FFFF, so a bound that is off
    // by one in the decoder shows up here.
    QTest::newRow("the ends of two bytes")
        << QByteArray("\xc2\x80\xdf\xbf") << QByteArray("\"\xc2\x80\xdf\xbf\"");
    QTest::newRow("the ends of three bytes")
        << QByteArray("\xe0\xa0\x80\xef\xbf\xbf") << QByteArray("\"\xe0\xa0\x80\xef\xbf\xbf\"");
    QTest::newRow("the lowest of four bytes")
        << QByteArray("\xf0\x90\x80\x80") << QByteArray("\"\xf0\x90\x80\x80\"");
    QTest::newRow("the highest code point")
        << QByteArray("\xf4\x8f\xbf\xbf") << QByteArray("\"\xf4\x8f\xbf\xbf\"");
    // U+D7FF and U+E000, the valid neighbours on each side of the surrogate range D800 to DFFF.
    QTest::newRow("next to the surrogates")
        << QByteArray("\xed\x9f\xbf\xee\x80\x80") << QByteArray("\"\xed\x9f\xbf\xee\x80\x80\"");
    // A genuine U+FFFD in the input is valid UTF-8 and comes out as the same three bytes, so it
    // cannot be told from a substituted one.
    QTest::newRow("the replacement character")
        << QByteArray("\xef\xbf\xbd") << QByteArray("\"\xef\xbf\xbd\"");
}

void TestWire::stringsAreWrittenAsJsonStringifyWritesThem()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, json);
    const std::string written = Json(std::string_view(text.constData(), text.size()));
    QCOMPARE(Bytes(written), json);
    // And it reads back as the text it was written from.
    const QJsonDocument document = Parse("[" + written + "]");
    // The brackets make the text an array, since a JSON document in Qt is rooted in an array or an
    // object and not in a bare string. A failed parse would give an empty string here, which no
    // row of the table expects.
    QCOMPARE(document.array().at(0).toString().toUtf8(), text);
}

// As a browser's decoder (TextDecoder) reads them: one U+FFFD for each byte that starts
// nothing and for each start of a sequence that breaks off.
void TestWire::bytesThatAreNotUtf8BecomeReplacementCharacters_data()
{
    // "rest" is what follows the replacement characters in the output, already escaped as JSON but
    // without the closing quote.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("replacements");
    QTest::addColumn<QByteArray>("rest");
    // The literal is split because a hex escape takes every hex digit after it: "\x80a" would be
    // read as one escape.
    QTest::newRow("stray continuation") << QByteArray("\x80"
                                                      "a")
                                        << 1 << QByteArray("a");
    // C0 and C1 could only begin overlong forms, and F5 and above would go past U+10FFFF, so each
    // byte stands alone as an error.
    QTest::newRow("bytes that start nothing")
        << QByteArray("\xc0\xc1\xf5\xff") << 4 << QByteArray();
    QTest::newRow("overlong in two bytes") << QByteArray("\xc0\x80") << 2 << QByteArray();
    // After E0 the second byte must lie in A0 to BF. 80 does not, so E0 breaks off by itself and
    // the two 80 bytes are strays: three replacements, not one for the group.
    QTest::newRow("overlong in three bytes") << QByteArray("\xe0\x80\x80") << 3 << QByteArray();
    QTest::newRow("overlong just below three bytes")
        << QByteArray("\xe0\x9f\xbf") << 3 << QByteArray();
    // These bytes would spell U+FFFF, which fits in three bytes. After F0 the second byte must be
    // at least 90, so 8F ends the sequence at once and all four bytes count separately.
    QTest::newRow("overlong just below four bytes")
        << QByteArray("\xf0\x8f\xbf\xbf") << 4 << QByteArray();
    QTest::newRow("overlong in four bytes") << QByteArray("\xf0\x80\x80\x80") << 4 << QByteArray();
    // The bytes would spell U+D800. After ED the second byte may go no higher than 9F, so again
    // nothing groups.
    QTest::newRow("a lone surrogate") << QByteArray("\xed\xa0\x80") << 3 << QByteArray();
    // The bytes would spell U+110000, one past the last code point. After F4 the second byte may
    // go no higher than 8F.
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << 4 << QByteArray();
    // E3 81 is a valid beginning of a three-byte character, so the pair counts as one broken
    // sequence and gives one replacement, unlike the rows above.
    QTest::newRow("cut short at the end") << QByteArray("\xe3\x81") << 1 << QByteArray();
    QTest::newRow("four bytes cut short") << QByteArray("\xf0\x9f\x8d!") << 1 << QByteArray("!");
    // The byte that breaks a sequence is not consumed with it: the second E3 starts a new
    // character, which must come out whole.
    QTest::newRow("cut short before a character")
        << QByteArray("\xe3\x81\xe3\x81\xaf") << 1 << QByteArray("は");
    // The quote that cuts C3 short must still be seen as a quote and escaped. Swallowed or left
    // bare, it would change where the string ends.
    QTest::newRow("cut short before a quote") << QByteArray("\xc3\"") << 1 << QByteArray(R"(\")");
}

void TestWire::bytesThatAreNotUtf8BecomeReplacementCharacters()
{
    QFETCH(QByteArray, text);
    QFETCH(int, replacements);
    QFETCH(QByteArray, rest);
    std::string expected = "\"";
    for (int i = 0; i < replacements; ++i)
        expected += Replacement;
    expected += rest.toStdString() + "\"";
    QCOMPARE(Bytes(Json(std::string_view(text.constData(), text.size()))), Bytes(expected));
}

// Puts every kind of value the writer takes next to another, to check where commas go: none after
// an opening bracket or before a closing one, one after each finished value, including an empty
// array or object.
void TestWire::valuesFollowEachOtherWithCommas()
{
    JsonWriter json;
    const std::optional<std::string_view> none;
    const std::optional<std::string_view> some = "x";
    json.Write([&] {
        json.Field("empty", std::vector<int>{});
        // All three literals carry LL because std::array deduces its element type only when they
        // share one, and 2147483648 does not fit an int.
        json.Field("ints", std::array{-2147483648LL, 0LL, 7LL});
        json.Field("bools", std::array{true, false});
        json.Field("optional", std::array{none, some, none});
        json.Field("nothing", std::nullopt);
        json.Field("object", [] {});
        // Key writes only the name, and the next value written, here the array, belongs to it. The
        // callback runs once per element and writes that element itself.
        json.Key("nested");
        json.Array(std::array{1, 2}, [&](int n) { json.Write([&] { json.Field("n", n); }); });
    });
    QCOMPARE(Bytes(json.Text()), QByteArray(R"({"empty":[],"ints":[-2147483648,0,7],)"
                                            R"("bools":[true,false],"optional":[null,"x",null],)"
                                            R"("nothing":null,"object":{},)"
                                            R"("nested":[{"n":1},{"n":2}]})"));
}

// Whatever a user types into a role box reaches the hints and the share text unchanged.
void TestWire::typedRoleComesBackIntact_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::newRow("backslash, the yen key") << QByteArray("\\");
    QTest::newRow("backslashes") << QByteArray("\\\\");
    QTest::newRow("backslash before u") << QByteArray("\\u0041");
    // Two characters, a backslash and a quote. Both need their own escape, and missing either
    // would end the string early or leave it open.
    QTest::newRow("backslash before a quote") << QByteArray("\\\"");
    QTest::newRow("yen sign") << QByteArray("¥");
    QTest::newRow("quotes") << QByteArray("\"社長\"");
    QTest::newRow("tab and line break") << QByteArray("タブ\t改行\n");
    QTest::newRow("controls") << QByteArray("\x01\x1f\x7f");
    QTest::newRow("beyond the BMP") << QByteArray("🍣さん");
    QTest::newRow("markup") << QByteArray("</script><b>");
}

// Presses the same sheet twice, once directly and once through PressAnswer, and requires the
// parsed answer to hold the same bytes as the direct outcome.
void TestWire::typedRoleComesBackIntact()
{
    QFETCH(QByteArray, role);
    const PressRequest request = TypedRole(role.toStdString());
    SheetTexts sheet = request.Sheet;
    // The press reads the role's kind from the sheet, so the direct call has to set it. A typed
    // role with no list item has the kind None.
    sheet.Role1 = RoleKind::None;
    const PressOutcome press = Press(sheet, RoundingAt(request.RoundingIndex));
    // Without a settled press there would be no hints or share text to compare, and two empty
    // values could match.
    QVERIFY(press.Settled());
    // Checks the core's own hint against the typed bytes first. The comparisons below only show
    // that the answer agrees with the core.
    QVERIFY(press.Text.RoleHint[0].starts_with(role.toStdString()));

    const QJsonObject result = Parse(PressAnswer(request)).object().value("result").toObject();
    QCOMPARE(result.value("roleHints").toArray().at(0).toString().toUtf8(),
             Bytes(press.Text.RoleHint[0]));
    QCOMPARE(result.value("shareText").toString().toUtf8(), Bytes(press.ShareText));
}

void TestWire::everyAnswerIsWellFormed()
{
    QVERIFY(Parse(FactsAnswer()).isObject());
    QCOMPARE(Parse(RoleListsAnswer()).array().size(), 2);
    // The page fills a request by these names, so there must be as many as the fields
    // WritePressRequest writes, even for a default request.
    QCOMPARE(Parse(PressFieldNamesAnswer()).array().size(),
             static_cast<qsizetype>(WritePressRequest(PressRequest{}).size()));
    // The first and last rows and the items at both ends fall outside the sheet and its lists.
    // Such calls must still answer with an object.
    for (int row = 0; row <= RowCount + 1; ++row)
        for (int item = -2; item <= 20; ++item)
            QVERIFY(Parse(RoleChangeAnswer(row, item)).isObject());
    const QJsonObject press = Parse(PressAnswer(TypedRole("幹事"))).object();
    QCOMPARE(press.value("billText").toString(), QStringLiteral("10000"));
    // 1 + 3 + 2 heads. The default rounding leads to the balance of 400 below.
    QCOMPARE(press.value("input").toObject().value("totalHeadCount").toInt(), 6);
    QCOMPARE(press.value("result").toObject().value("balance").toString(), QStringLiteral("400"));
}

void TestWire::pressAnswerCarriesTheReports()
{
    PressRequest request = TypedRole("幹事");
    // The empty text is no number, which gives the first expected report. The second comes with
    // the two exclusion marks below.
    request.Sheet.HeadCount[1] = "";
    request.Sheet.Checked = {true, true, false, false, false, false};
    const QJsonObject answer = Parse(PressAnswer(request)).object();
    const QJsonArray reports = answer.value("reports").toArray();
    // Both reports must arrive in one answer, in the order of `expected`, so a press does not stop
    // at the first one.
    QCOMPARE(reports.size(), 2);
    const std::array expected{ReportId::HeadCountNotNumber, ReportId::AllExcluded};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject report = reports.at(static_cast<qsizetype>(i)).toObject();
        QCOMPARE(report.value("number").toInt(), ReportNumber(expected[i]));
        QCOMPARE(report.value("line1").toString().toUtf8(), Bytes(Report(expected[i]).Line1));
        QCOMPARE(report.value("line2").toString().toUtf8(), Bytes(Report(expected[i]).Line2));
    }
    // The bill text is answered even when the press reports errors, while input, failure and
    // result are all null.
    QCOMPARE(answer.value("billText").toString(), QStringLiteral("10000"));
    QVERIFY(answer.value("input").isNull());
    QVERIFY(answer.value("failure").isNull());
    QVERIFY(answer.value("result").isNull());
}

void TestWire::pressAnswerCarriesTheWholeOutcome_data()
{
    QTest::addColumn<PressRequest>("request");
    QTest::newRow("settled") << TypedRole("部長さん");
    PressRequest fractions = TypedRole("幹事");
    fractions.RoundingIndex = 4;
    // Some texts go in as std::string(...): GCC 12 warns of a false overlap when they are
    // assigned from the literal.
    fractions.Sheet.DecimalSeparator = std::string(",");
    fractions.Sheet.Multiplier = {"0,3", "1.2", "0.7", "20", "0.0", "1e-3"};
    // "$A" is hexadecimal in the integer text form, so row 2 has 10 heads.
    fractions.Sheet.HeadCount = {"3", "$A", "100", "1", "5", "1"};
    fractions.Sheet.Checked = {false, true, false, true, true, false};
    QTest::newRow("fractions, exclusions, another rounding") << fractions;
    PressRequest contribution = TypedRole("カンパ");
    // Item 1 is the contribution entry. The multiplier 1.0 and head count 0 set below are the
    // values that entry puts into row 1.
    contribution.RoleIndex1 = 1;
    contribution.Sheet.Multiplier[0] = std::string("1.0");
    contribution.Sheet.HeadCount[0] = std::string("0");
    contribution.Sheet.Contribution = std::string("-500");
    contribution.Sheet.Checked[1] = true;
    QTest::newRow("contribution") << contribution;
    PressRequest reports = TypedRole("幹事");
    reports.Sheet.HeadCount[1] = "";
    reports.Sheet.Checked = {true, true, false, false, false, false};
    QTest::newRow("two reports") << reports;
    PressRequest bill = TypedRole("幹事");
    // One above 5000000.
    bill.Sheet.Bill = "5000001";
    QTest::newRow("bill not accepted") << bill;
    PressRequest nobody = TypedRole("幹事");
    nobody.Sheet.HeadCount.fill("0");
    // "$3E8" is 1000, with a blank before it and a tab after. With every head count at 0 there is
    // nobody to divide it by.
    nobody.Sheet.Bill = " $3E8\t";
    QTest::newRow("nobody to split among") << nobody;
}

// Builds the expected answer from the core's outcome and compares it with the parsed one,
// whichever way the press ended.
void TestWire::pressAnswerCarriesTheWholeOutcome()
{
    QFETCH(PressRequest, request);
    SheetTexts sheet = request.Sheet;
    // A request carries only the item index, so the kind is looked up from it before the direct
    // press, and must be the one PressAnswer arrives at.
    sheet.Role1 = LookupRole(1, request.RoleIndex1).Kind;
    const QJsonObject expected = OutcomeJson(Press(sheet, RoundingAt(request.RoundingIndex)));
    const QJsonObject answer = Parse(PressAnswer(request)).object();
    // The loop below visits only the expected keys, so an extra key in the answer is caught here.
    QCOMPARE(SortedKeys(answer), SortedKeys(expected));
    for (const QString &key : expected.keys())
        QCOMPARE(answer.value(key), expected.value(key));
}

void TestWire::factsCarryTheCoresFacts()
{
    const QJsonObject facts = Parse(FactsAnswer()).object();
    // The full set of top-level keys. A new fact in the answer fails this line until it is added
    // here.
    QCOMPARE(SortedKeys(facts), Sorted({"version", "roundings", "defaultRounding", "names",
                                        "copyResults", "resultsCode"}));
    QCOMPARE(facts.value("version"), Text(Version));
    QJsonArray roundings;
    for (const RoundingChoice &choice : RoundingChoices)
        roundings.append(QJsonObject{{"unit", choice.Unit}, {"caption", Text(choice.Caption)}});
    QCOMPARE(facts.value("roundings").toArray(), roundings);
    // A missing value reads as -1, so it cannot pass for the first item, index 0.
    QCOMPARE(facts.value("defaultRounding").toInt(-1), ItemIndexOf(DefaultRounding));
    QCOMPARE(facts.value("copyResults"), Text(CopyResultsLabel));
    const QJsonObject resultsCode{
        {"label", Text(ResultsCodeLabel)},       {"title", Text(ResultsCodeTitle)},
        {"close", Text(ResultsCodeClose)},       {"ofLink", Text(ResultsCodeOfLink)},
        {"ofText", Text(ResultsCodeOfText)},     {"linkNote", Text(ResultsCodeLinkNote)},
        {"textNote", Text(ResultsCodeTextNote)}, {"tooLong", Text(ResultsCodeTooLong)}};
    QCOMPARE(facts.value("resultsCode").toObject(), resultsCode);

    QJsonArray rows;
    // Rows are numbered from 1 in field names, so row 1 is element 0 of the array.
    for (int row = 1; row <= RowCount; ++row)
        rows.append(QJsonObject{{"role", Text(RowFieldName(RowField::Role, row))},
                                {"multiplier", Text(RowFieldName(RowField::Multiplier, row))},
                                {"headCount", Text(RowFieldName(RowField::HeadCount, row))},
                                {"excluded", Text(RowFieldName(RowField::Excluded, row))},
                                {"payment", Text(RowFieldName(RowField::Payment, row))}});
    const QJsonObject names{{"rows", rows},
                            {"bill", Text(BillName)},
                            {"totalHeadCount", Text(TotalHeadCountName)},
                            {"totalCollected", Text(TotalCollectedName)},
                            {"balance", Text(BalanceName)},
                            {"calculate", Text(CalculateName)},
                            {"rounding", Text(RoundingName)}};
    QCOMPARE(facts.value("names").toObject(), names);
}

void TestWire::roleListsCarryBothLists()
{
    // The second argument stands in parentheses because the preprocessor would otherwise split it
    // at the comma inside the braces.
    QCOMPARE(Parse(RoleListsAnswer()).array(),
             (QJsonArray{TextArray(RoleList(1)), TextArray(RoleList(2))}));
}

// Covers every row and item index and some beyond both ends, where the answer must still match
// what ChangeRole returns.
void TestWire::roleChangeCarriesItsEffect()
{
    for (int row = 0; row <= RowCount + 1; ++row) {
        for (int item = -2; item <= 20; ++item) {
            const RoleEffect change = ChangeRole(row, item);
            const QJsonObject open{{"multiplier", change.MultiplierOpen},
                                   {"headCount", change.HeadCountOpen},
                                   {"payment", change.PaymentOpen}};
            const QJsonObject expected{{"multiplier", Text(change.Multiplier)},
                                       {"headCount", Text(change.HeadCount)},
                                       {"payment", Text(change.Payment)},
                                       {"open", open}};
            QCOMPARE(Parse(RoleChangeAnswer(row, item)).object(), expected);
        }
    }
}

// The text forms' answers are plain text: a double's bits, or an integer in decimal.
void TestWire::textFormAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected");
    // The sign bit is 0, the exponent field is 1023 (3ff), and the fraction .5 sets the top
    // fraction bit, which gives the digit 8.
    QTest::newRow("1.5") << Bytes(DecimalAnswer("1.5", ".")) << QByteArray("3ff8000000000000");
    // Only the sign bit is set, and the leading blank is skipped.
    QTest::newRow("-0") << Bytes(DecimalAnswer(" -0", ".")) << QByteArray("8000000000000000");
    QTest::newRow("0,1") << Bytes(DecimalAnswer("0,1", ",")) << QByteArray("3fb999999999999a");
    // The smallest subnormal double has only its lowest bit set, so this row also shows that the
    // leading zeros are kept.
    QTest::newRow("smallest") << Bytes(DecimalAnswer("5e-324", "."))
                              << QByteArray("0000000000000001");
    // The comma is not the separator given, so the text is no decimal. An empty answer stands for
    // that.
    QTest::newRow("no decimal") << Bytes(DecimalAnswer("1,5", ".")) << QByteArray();
    // All 32 bits set, read as a signed 32-bit integer, is -1.
    QTest::newRow("hex integer") << Bytes(IntegerAnswer("$FFFFFFFF")) << QByteArray("-1");
    QTest::newRow("padded integer") << Bytes(IntegerAnswer("  +007")) << QByteArray("7");
    // Blanks are skipped in front of an integer but not accepted after it.
    QTest::newRow("no integer") << Bytes(IntegerAnswer("7 ")) << QByteArray();
}

void TestWire::textFormAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    QCOMPARE(answer, expected);
}

void TestWire::requestFieldsSplitByTheirLengths_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<QByteArray>>("fields");
    using Fields = QList<QByteArray>;
    // Each field is its length in decimal, a colon and that many bytes. Here 3 takes "abc", and
    // the next length starts right after it.
    QTest::newRow("two fields") << QByteArray("3:abc1:x") << Fields{"abc", "x"};
    QTest::newRow("nothing") << QByteArray() << Fields{};
    QTest::newRow("empty fields") << QByteArray("0:0:") << Fields{"", ""};
    // The first field is the four bytes "1:a:", taken by count without looking for colons. "0:"
    // then gives an empty field.
    QTest::newRow("colons and lengths inside") << QByteArray("4:1:a:0:") << Fields{"1:a:", ""};
    QTest::newRow("any byte") << QByteArray("3:\0\n\xff", 5) << Fields{QByteArray("\0\n\xff", 3)};
    // A length beyond the end takes the bytes that are left.
    QTest::newRow("past the end") << QByteArray("5:ab") << Fields{"ab"};
    QTest::newRow("past the end, by tens") << QByteArray("40:a") << Fields{"a"};
    // The fields before an unfinished length are kept, and the lone "3" is dropped.
    QTest::newRow("a tail with no colon") << QByteArray("2:ab3") << Fields{"ab"};
    // A character that is no digit where a length belongs discards the whole request, including
    // the good first field, unlike the unfinished tail above.
    QTest::newRow("not digits") << QByteArray("1:a-1:b") << Fields{};
    QTest::newRow("a letter for a length") << QByteArray("x:abc") << Fields{};
    QTest::newRow("a letter after a length") << QByteArray("1:a1x:b") << Fields{};
    // The number exceeds what 64 bits hold. It must give no fields and not wrap round to a small
    // length.
    QTest::newRow("a length past any request")
        << QByteArray("99999999999999999999999:ab") << Fields{};
}

void TestWire::requestFieldsSplitByTheirLengths()
{
    QFETCH(QByteArray, request);
    QFETCH(QList<QByteArray>, fields);
    QList<QByteArray> split;
    // The split fields are views into `request`, so Bytes copies each one before the comparison.
    for (const std::string_view field :
         SplitFields(std::string_view(request.constData(), request.size())))
        split.append(Bytes(field));
    QCOMPARE(split, fields);
}

void TestWire::pressRequestOfTheWrongSizeIsABadRequest()
{
    // `fields` holds views into these strings, so `named` has to live as long as they are used.
    const auto named = WritePressRequest(TypedRole("幹事"));
    std::vector<std::string_view> fields;
    fields.reserve(named.size());
    for (const auto &[name, text] : named)
        fields.emplace_back(text);
    // The full request is accepted first, which shows that the refusal below comes from the one
    // missing field.
    QVERIFY(Parse(PressAnswer(fields)).object().contains("result"));
    fields.pop_back();
    QCOMPARE(Bytes(PressAnswer(fields)), QByteArray(R"({"error":"bad request"})"));
}

// Runs the tests without an application object, since they use only strings and JSON. The moc
// output is included below because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_APPLESS_MAIN(TestWire)
#include "tst_wire.moc"
