// The wire library on its own: the JSON every answer is written in, and the framing of a
// request's fields. The differential test (scripts/check-7-web.sh) then compares every
// answer with the WebAssembly core's, as the page reads it.

#include "press/Press.h"
#include "wire/FactsWire.h"
#include "wire/JsonWriter.h"
#include "wire/PressWire.h"
#include "wire/RequestFields.h"
#include "wire/RoleWire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace pocheta;
using namespace pocheta::web;

namespace {

QByteArray Bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

std::string Json(std::string_view text)
{
    JsonWriter json;
    json.Write(text);
    return json.Text();
}

// `text` parsed as the page parses an answer: strictly, or a failure.
QJsonDocument Parse(const std::string &text)
{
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
    request.RoleIndex1 = -1;
    SheetTexts &sheet = request.Sheet;
    sheet.Bill = "10000";
    sheet.Multiplier = {"3.0", "1.0", "0.5", "0.0", "0.0", "0.0"};
    sheet.HeadCount = {"1", "3", "2", "0", "0", "0"};
    sheet.Contribution.assign(1, '0'); // not = "0": GCC 12 warns of a false overlap
    sheet.RoleText = {role, "男の人", "女の人", "", "", ""};
    return request;
}

const std::string Replacement = "\uFFFD";

} // namespace

class TestWire : public QObject {
    Q_OBJECT

private slots:
    void stringsAreWrittenAsJsonStringifyWritesThem_data();
    void stringsAreWrittenAsJsonStringifyWritesThem();
    void bytesThatAreNotUtf8BecomeReplacementCharacters_data();
    void bytesThatAreNotUtf8BecomeReplacementCharacters();
    void valuesFollowEachOtherWithCommas();
    void typedRoleComesBackIntact_data();
    void typedRoleComesBackIntact();
    void everyAnswerIsWellFormed();
    void pressAnswerCarriesTheReports();
    void requestFieldsSplitByTheirLengths_data();
    void requestFieldsSplitByTheirLengths();
    void pressRequestOfTheWrongSizeIsABadRequest();
};

void TestWire::stringsAreWrittenAsJsonStringifyWritesThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray(R"("abc")");
    QTest::newRow("backslash, the yen key") << QByteArray("\\") << QByteArray(R"("\\")");
    QTest::newRow("backslash before u") << QByteArray("\\u0041") << QByteArray(R"("\\u0041")");
    QTest::newRow("backslash before n") << QByteArray("C:\\new") << QByteArray(R"("C:\\new")");
    QTest::newRow("quotes") << QByteArray("\"社長\"") << QByteArray(R"("\"社長\"")");
    QTest::newRow("short escapes") << QByteArray("\b\t\n\f\r") << QByteArray(R"("\b\t\n\f\r")");
    QTest::newRow("other controls")
        << QByteArray("\0\x01\x1f", 3) << QByteArray(R"("\u0000\u0001\u001f")");
    QTest::newRow("delete and slash") << QByteArray("\x7f/") << QByteArray("\"\x7f/\"");
    QTest::newRow("beyond the BMP") << QByteArray("🍣さん") << QByteArray("\"🍣さん\"");
    QTest::newRow("line separators")
        << QByteArray("\u2028\u2029") << QByteArray("\"\u2028\u2029\"");
    QTest::newRow("markup") << QByteArray("</script>") << QByteArray("\"</script>\"");
    QTest::newRow("the highest code point")
        << QByteArray("\xf4\x8f\xbf\xbf") << QByteArray("\"\xf4\x8f\xbf\xbf\"");
    QTest::newRow("next to the surrogates")
        << QByteArray("\xed\x9f\xbf\xee\x80\x80") << QByteArray("\"\xed\x9f\xbf\xee\x80\x80\"");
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
    QCOMPARE(document.array().at(0).toString().toUtf8(), text);
}

// As a browser's decoder (TextDecoder) reads them: one U+FFFD for each byte that starts
// nothing and for each start of a sequence that breaks off.
void TestWire::bytesThatAreNotUtf8BecomeReplacementCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("replacements");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("stray continuation") << QByteArray("\x80"
                                                      "a")
                                        << 1 << QByteArray("a");
    QTest::newRow("bytes that start nothing")
        << QByteArray("\xc0\xc1\xf5\xff") << 4 << QByteArray();
    QTest::newRow("overlong in two bytes") << QByteArray("\xc0\x80") << 2 << QByteArray();
    QTest::newRow("overlong in three bytes") << QByteArray("\xe0\x80\x80") << 3 << QByteArray();
    QTest::newRow("overlong in four bytes") << QByteArray("\xf0\x80\x80\x80") << 4 << QByteArray();
    QTest::newRow("a lone surrogate") << QByteArray("\xed\xa0\x80") << 3 << QByteArray();
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << 4 << QByteArray();
    QTest::newRow("cut short at the end") << QByteArray("\xe3\x81") << 1 << QByteArray();
    QTest::newRow("four bytes cut short") << QByteArray("\xf0\x9f\x8d!") << 1 << QByteArray("!");
    QTest::newRow("cut short before a character")
        << QByteArray("\xe3\x81\xe3\x81\xaf") << 1 << QByteArray("は");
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

void TestWire::valuesFollowEachOtherWithCommas()
{
    JsonWriter json;
    const std::optional<std::string_view> none;
    const std::optional<std::string_view> some = "x";
    json.Write([&] {
        json.Field("empty", std::vector<int>{});
        json.Field("ints", std::array{-2147483648LL, 0LL, 7LL});
        json.Field("bools", std::array{true, false});
        json.Field("optional", std::array{none, some});
        json.Field("nothing", std::nullopt);
        json.Field("object", [] {});
        json.Key("nested");
        json.Array(std::array{1, 2}, [&](int n) { json.Write([&] { json.Field("n", n); }); });
    });
    QCOMPARE(Bytes(json.Text()), QByteArray(R"({"empty":[],"ints":[-2147483648,0,7],)"
                                            R"("bools":[true,false],"optional":[null,"x"],)"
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
    QTest::newRow("backslash before a quote") << QByteArray("\\\"");
    QTest::newRow("yen sign") << QByteArray("¥");
    QTest::newRow("quotes") << QByteArray("\"社長\"");
    QTest::newRow("tab and line break") << QByteArray("タブ\t改行\n");
    QTest::newRow("controls") << QByteArray("\x01\x1f\x7f");
    QTest::newRow("beyond the BMP") << QByteArray("🍣さん");
    QTest::newRow("markup") << QByteArray("</script><b>");
}

void TestWire::typedRoleComesBackIntact()
{
    QFETCH(QByteArray, role);
    const PressRequest request = TypedRole(role.toStdString());
    SheetTexts sheet = request.Sheet;
    sheet.Role1 = RoleKind::None;
    const PressOutcome press = Press(sheet, RoundingAt(request.RoundingIndex));
    QVERIFY(press.Settled());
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
    QCOMPARE(Parse(PressFieldNamesAnswer()).array().size(),
             static_cast<qsizetype>(WritePressRequest(PressRequest{}).size()));
    for (int row = 0; row <= RowCount + 1; ++row)
        for (int item = -2; item <= 20; ++item)
            QVERIFY(Parse(RoleChangeAnswer(row, item)).isObject());
    const QJsonObject press = Parse(PressAnswer(TypedRole("幹事"))).object();
    QCOMPARE(press.value("billText").toString(), QStringLiteral("10000"));
    QCOMPARE(press.value("input").toObject().value("totalHeadCount").toInt(), 6);
    QCOMPARE(press.value("result").toObject().value("balance").toString(), QStringLiteral("400"));
}

void TestWire::pressAnswerCarriesTheReports()
{
    PressRequest request = TypedRole("幹事");
    request.Sheet.HeadCount[1] = "";
    request.Sheet.Checked = {true, true, false, false, false, false};
    const QJsonObject answer = Parse(PressAnswer(request)).object();
    const QJsonArray reports = answer.value("reports").toArray();
    QCOMPARE(reports.size(), 2);
    const std::array expected{ReportId::HeadCountNotNumber, ReportId::AllExcluded};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject report = reports.at(static_cast<qsizetype>(i)).toObject();
        QCOMPARE(report.value("number").toInt(), ReportNumber(expected[i]));
        QCOMPARE(report.value("line1").toString().toUtf8(), Bytes(Report(expected[i]).Line1));
        QCOMPARE(report.value("line2").toString().toUtf8(), Bytes(Report(expected[i]).Line2));
    }
    QCOMPARE(answer.value("billText").toString(), QStringLiteral("10000"));
    QVERIFY(answer.value("input").isNull());
    QVERIFY(answer.value("failure").isNull());
    QVERIFY(answer.value("result").isNull());
}

void TestWire::requestFieldsSplitByTheirLengths_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<QByteArray>>("fields");
    using Fields = QList<QByteArray>;
    QTest::newRow("two fields") << QByteArray("3:abc1:x") << Fields{"abc", "x"};
    QTest::newRow("nothing") << QByteArray() << Fields{};
    QTest::newRow("empty fields") << QByteArray("0:0:") << Fields{"", ""};
    QTest::newRow("colons and lengths inside") << QByteArray("4:1:a:0:") << Fields{"1:a:", ""};
    QTest::newRow("any byte") << QByteArray("3:\0\n\xff", 5) << Fields{QByteArray("\0\n\xff", 3)};
    QTest::newRow("past the end") << QByteArray("5:ab") << Fields{"ab"};
    QTest::newRow("a tail with no colon") << QByteArray("2:ab3") << Fields{"ab"};
    QTest::newRow("not digits") << QByteArray("1:a-1:b") << Fields{};
    QTest::newRow("a length past any request")
        << QByteArray("99999999999999999999999:ab") << Fields{};
}

void TestWire::requestFieldsSplitByTheirLengths()
{
    QFETCH(QByteArray, request);
    QFETCH(QList<QByteArray>, fields);
    QList<QByteArray> split;
    for (const std::string_view field :
         SplitFields(std::string_view(request.constData(), request.size())))
        split.append(Bytes(field));
    QCOMPARE(split, fields);
}

void TestWire::pressRequestOfTheWrongSizeIsABadRequest()
{
    const auto named = WritePressRequest(TypedRole("幹事"));
    std::vector<std::string_view> fields;
    fields.reserve(named.size());
    for (const auto &[name, text] : named)
        fields.emplace_back(text);
    QVERIFY(Parse(PressAnswer(fields)).object().contains("result"));
    fields.pop_back();
    QCOMPARE(Bytes(PressAnswer(fields)), QByteArray(R"({"error":"bad request"})"));
}

QTEST_APPLESS_MAIN(TestWire)
#include "tst_wire.moc"
