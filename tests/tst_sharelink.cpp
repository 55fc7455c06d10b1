// The share link as the desktop writes it into its QR code, against the page's
// own link codec (web/site/sheet.js) run under Node: for every sheet, the same
// link to the byte, or none from both. The page is where the link is opened, so
// what it writes is what the desktop must write.
#include "roles/RolePresets.h"
#include "settlement/ShareLink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <random>

using namespace pocheta;

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sheet as the page's sheet model holds it.
QJsonObject PageSheet(const LinkSheet &sheet)
{
    QJsonArray rows;
    for (const LinkRow &row : sheet.Rows)
        rows.append(QJsonObject{{"role", FromUtf8(row.Role)},
                                {"x", FromUtf8(row.Multiplier)},
                                {"s", FromUtf8(row.HeadCount)},
                                {"e", row.Excluded},
                                {"p", FromUtf8(row.Payment)}});
    return {{"bill", FromUtf8(sheet.Bill)},
            {"round", QString::number(sheet.RoundingIndex)},
            {"rows", rows}};
}

// Each sheet's link as the page writes it (null for none), from sheet.js under Node.
QJsonArray PageLinks(const QList<LinkSheet> &sheets)
{
    QJsonArray roleLists;
    for (int row = 1; row <= RowCount; ++row) {
        QJsonArray items;
        for (std::string_view item : RoleList(row))
            items.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
        roleLists.append(items);
    }
    QJsonArray pageSheets;
    for (const LinkSheet &sheet : sheets)
        pageSheets.append(PageSheet(sheet));
    const QByteArray input =
        QJsonDocument(QJsonObject{{"roleLists", roleLists}, {"sheets", pageSheets}}).toJson();
    static const char script[] = R"(
// sheet.js is an ES module: imported, as the page's bundler and tests read it.
const loaded = import(require('node:url').pathToFileURL(process.argv[1]).href);
let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', async () => {
  const { sheets } = await loaded;
  const { roleLists, sheets: list } = JSON.parse(input);
  const model = sheets(roleLists, '1');
  // Each row's fields in the order the page reads them from its controls.
  const read = ({ bill, round, rows }) => ({ bill, round, rows: rows.map(({ role, x, s, e, p }) => ({ role, x, s, e, p })) });
  process.stdout.write(JSON.stringify(list.map((sheet) => model.toLink(read(sheet)))));
});
)";
    QProcess node;
    node.start(QStringLiteral("node"),
               {"-e", script, QStringLiteral(POCHETA_SOURCE_DIR "/web/site/sheet.js")});
    if (!node.waitForStarted(10000))
        return {};
    node.write(input);
    node.closeWriteChannel();
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        qWarning("%s", node.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).array();
}

// A sheet as the window starts it.
LinkSheet Start()
{
    LinkSheet sheet{"0", 1, {}};
    for (int row = 1; row <= RowCount; ++row) {
        sheet.Rows[static_cast<std::size_t>(row - 1)] = {std::string(RoleList(row).front()), "0.0",
                                                         "0", false, "0"};
    }
    return sheet;
}

// The worked example as pressed, with an excluded row and a payment.
LinkSheet Example()
{
    LinkSheet sheet = Start();
    sheet.Bill = "10000";
    sheet.Rows[0] = {"部長さん", "3.0", "1", true, "0"};
    sheet.Rows[1] = {"男の人", "1.0", "3", false, "500"};
    sheet.Rows[2] = {"女の人", "0.5", "2", false, "0"};
    return sheet;
}

std::string Repeat(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Texts of every kind a field may hold: plain, escaped, spaces, the characters
// a form encoding leaves as they are, Japanese, characters beyond the BMP (two
// UTF-16 code units each), control characters and the ends of a field's length.
std::string RandomText(std::mt19937_64 &rng)
{
    static const char *const pieces[] = {
        "a",      "Z",  "0",  "9",  " ",  "+", "&",          "=",      "#",      "%",     "*",
        "-",      ".",  "_",  "~",  "!",  "'", "(",          ")",      "/",      "?",     "\\",
        "\"",     "あ", "円", "（", "）", "×", "𠮷",         "😀",      "１",     "：",    "\u00a0",
        "\u3000", ",",  "A",  "z",  "क",  "ก", "\U00010000", "\uffff", "\u07ff", "\u0800"};
    static const char *const controls[] = {"\t", "\n", "\x01", "\x1f", "\x7f", "\u0085", "\u009f"};
    const auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const std::size_t length = pick(60);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += pieces[pick(std::size(pieces))];
    if (pick(8) == 0)
        text += controls[pick(std::size(controls))];
    return text;
}

LinkSheet RandomSheet(std::mt19937_64 &rng)
{
    LinkSheet sheet = Start();
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    sheet.Bill = pick(3) == 0 ? RandomText(rng) : std::to_string(pick(1000000));
    sheet.RoundingIndex = pick(5);
    for (int row = 1; row <= RowCount; ++row) {
        LinkRow &r = sheet.Rows[static_cast<std::size_t>(row - 1)];
        const auto &roles = RoleList(row);
        switch (pick(4)) {
        case 0: // as it starts
            break;
        case 1: // one field changed
            r.Payment = std::to_string(pick(3) * 100);
            r.Excluded = pick(4) == 0;
            break;
        case 2: // a role from the list and its numbers
            r = {std::string(roles[static_cast<std::size_t>(pick(static_cast<int>(roles.size())))]),
                 std::to_string(pick(20)) + ".0", std::to_string(pick(10)), pick(2) == 0,
                 std::to_string(pick(5000))};
            break;
        default: // typed, pasted, anything
            r = {RandomText(rng), RandomText(rng), RandomText(rng), pick(2) == 0, RandomText(rng)};
        }
    }
    return sheet;
}

} // namespace

class TestShareLink : public QObject {
    Q_OBJECT

private slots:
    void sameAsThePage();
    void noLinkForWhatIsNoUtf8_data();
    void noLinkForWhatIsNoUtf8();
};

// The window's texts are always UTF-8; a field that is not gets no link rather
// than a link the page would read otherwise.
void TestShareLink::noLinkForWhatIsNoUtf8_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<bool>("linked");
    QTest::newRow("valid, three bytes") << QByteArray("\xe3\x81\x82") << true;
    QTest::newRow("valid, the last code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80") << false;
    QTest::newRow("0xff") << QByteArray("a\xff") << false;
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("an overlong three-byte form") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("an overlong four-byte form") << QByteArray("\xf0\x80\x80\xaf") << false;
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("a lead byte of no form") << QByteArray("\xf5\x80\x80\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xe3\x81") << false;
    QTest::newRow("a continuation that is none") << QByteArray("\xe3\x41\x82") << false;
}

void TestShareLink::noLinkForWhatIsNoUtf8()
{
    QFETCH(QByteArray, role);
    QFETCH(bool, linked);
    LinkSheet sheet = Example();
    sheet.Rows[0].Role = role.toStdString();
    QCOMPARE(ShareLinkFragment(sheet).has_value(), linked);
}

void TestShareLink::sameAsThePage()
{
    QList<QPair<QString, LinkSheet>> cases;
    cases.append({"as the window starts", Start()});
    cases.append({"the worked example, excluded row and a payment", Example()});
    const auto withRow1 = [](const LinkRow &row) {
        LinkSheet sheet = Example();
        sheet.Rows[0] = row;
        return sheet;
    };
    const auto withRole = [&withRow1](const std::string &role) {
        return withRow1({role, "3.0", "1", false, "0"});
    };
    cases.append({"a row as it starts but its payment", [] {
                      LinkSheet sheet = Start();
                      sheet.Rows[5].Payment = "4300";
                      return sheet;
                  }()});
    cases.append({"a row as it starts but excluded", [] {
                      LinkSheet sheet = Start();
                      sheet.Rows[3].Excluded = true;
                      return sheet;
                  }()});
    cases.append({"another role with no numbers", [] {
                      LinkSheet sheet = Start();
                      sheet.Rows[1].Role = RoleList(2).back();
                      return sheet;
                  }()});
    cases.append({"every rounding choice's index", [] {
                      LinkSheet sheet = Example();
                      sheet.RoundingIndex = 4;
                      return sheet;
                  }()});
    cases.append(
        {"spaces, signs and what a form encoding keeps", withRole(" a+b&c=d#e%f*-._~!'()/? ")});
    cases.append({"64 Japanese characters", withRole(Repeat("あ", 64))});
    cases.append({"65 Japanese characters", withRole(Repeat("あ", 65))});
    cases.append({"32 characters beyond the BMP (64 code units)", withRole(Repeat("𠮷", 32))});
    cases.append({"33 characters beyond the BMP", withRole(Repeat("𠮷", 32) + "a")});
    cases.append({"a tab", withRole("幹事\t")});
    cases.append({"DEL", withRole("幹事\x7f")});
    cases.append({"C1 NEL", withRole("幹事\u0085")});
    cases.append({"C1's last", withRole("幹事\u009f")});
    cases.append({"no-break space, just past C1", withRole("幹事\u00a0")});
    cases.append({"an empty role", withRole("")});
    // Every printable ASCII character, in two fields: what a form encoding keeps
    // and what it escapes, each exactly once.
    {
        std::string ascii;
        for (char c = ' '; c <= '~'; ++c)
            ascii += c;
        cases.append({"every printable ASCII character",
                      withRow1({ascii.substr(0, 48), ascii.substr(48), "1", false, "0"})});
    }
    // The first character beyond the BMP is two UTF-16 code units, as a browser counts.
    cases.append({"32 U+10000 (64 code units)", withRole(Repeat("\U00010000", 32))});
    cases.append({"33 U+10000", withRole(Repeat("\U00010000", 33))});
    // Three-byte UTF-8 from its first lead byte (U+0800, Indic scripts) and two-byte
    // up to its last (U+07FF).
    cases.append({"Devanagari and Thai", withRole("नमस्ते กขค \u0800\u07ff")});
    cases.append({"a bill of 64 digits", [] {
                      LinkSheet sheet = Example();
                      sheet.Bill = std::string(64, '1');
                      return sheet;
                  }()});
    cases.append({"a bill of 65 digits", [] {
                      LinkSheet sheet = Example();
                      sheet.Bill = std::string(65, '1');
                      return sheet;
                  }()});
    // Every field of every row 64 wide: far over the link's length.
    cases.append({"over the link's length", [] {
                      LinkSheet sheet = Example();
                      for (LinkRow &row : sheet.Rows)
                          row = {Repeat("あ", 64), Repeat("あ", 64), Repeat("あ", 64), true,
                                 Repeat("あ", 64)};
                      return sheet;
                  }()});
    // Around the link's length: rows of 64 wide roles and numbers, then a bill
    // that takes the link to just under, at and just over it.
    for (int rows = 3; rows <= 6; ++rows) {
        LinkSheet sheet = Example();
        for (int i = 0; i < rows; ++i)
            sheet.Rows[static_cast<std::size_t>(i)] = {Repeat("あ", 64), Repeat("い", 64),
                                                       Repeat("う", 64), false, Repeat("え", 64)};
        cases.append({QString("%1 wide rows").arg(rows), sheet});
    }
    {
        LinkSheet sheet = Example();
        for (int i = 0; i < 3; ++i)
            sheet.Rows[static_cast<std::size_t>(i)] = {Repeat("あ", 64), Repeat("い", 64),
                                                       Repeat("う", 64), false, Repeat("え", 64)};
        // The link so far within a bill's reach of its length, and a bill of
        // %-escapes that ends it at LinkLength ± 1.
        sheet.Bill.clear();
        std::size_t base = 0;
        for (int wide = 64; wide >= 0 && (base == 0 || base >= LinkLength); --wide) {
            sheet.Rows[3] = {Repeat("あ", 64), Repeat("い", wide), "1", false, "0"};
            base = ShareLinkFragment(sheet).value_or(std::string()).size();
        }
        QVERIFY2(base > 0 && base < LinkLength && LinkLength - base < LinkFieldLength * 3,
                 qPrintable(QString::number(base)));
        for (const int over : {-1, 0, 1}) {
            LinkSheet edge = sheet;
            const auto wanted = static_cast<int>(LinkLength - base) + over;
            // "!" is three characters escaped, "a" one.
            edge.Bill = std::string(static_cast<std::size_t>(wanted / 3), '!') +
                        std::string(static_cast<std::size_t>(wanted % 3), 'a');
            cases.append({QString("a link %1 its length")
                              .arg(over < 0    ? "under"
                                   : over == 0 ? "at"
                                               : "over"),
                          edge});
        }
    }
    std::mt19937_64 rng(20270104);
    for (int i = 0; i < 3000; ++i)
        cases.append({QString("random sheet %1").arg(i), RandomSheet(rng)});

    QList<LinkSheet> sheets;
    for (const auto &item : cases)
        sheets.append(item.second);
    const QJsonArray page = PageLinks(sheets);
    QCOMPARE(page.size(), cases.size());
    int linked = 0;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const std::optional<std::string> ours = ShareLinkFragment(cases[i].second);
        const QJsonValue theirs = page[i];
        const QString what = cases[i].first;
        QVERIFY2(ours.has_value() == theirs.isString(),
                 qPrintable(what + (ours ? ": only the desktop has a link"
                                         : ": only the page has a link")));
        if (ours) {
            ++linked;
            QCOMPARE(FromUtf8(*ours), theirs.toString());
        }
        // The cases are what they say they are.
        if (what.startsWith("64") || what.startsWith("32") || what.contains("no-break") ||
            what.contains("ASCII") || what.contains("Devanagari") || what.contains("under its") ||
            what.contains("at its"))
            QVERIFY2(ours, qPrintable(what));
        if (what.startsWith("65") || what.startsWith("33") || what.contains("over"))
            QVERIFY2(!ours, qPrintable(what));
    }
    // Both kinds well represented among the random sheets.
    QVERIFY2(linked > cases.size() / 4 && linked < cases.size() * 3 / 4,
             qPrintable(QString("%1 of %2 with a link").arg(linked).arg(cases.size())));
}

QTEST_GUILESS_MAIN(TestShareLink)
#include "tst_sharelink.moc"
