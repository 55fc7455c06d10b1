/*
 * Checks how a sheet of texts becomes the numbers for the split. Each data row hands a SheetTexts,
 * built by the local Sheet, to ReadSettlementInput and states three outcomes: the reports in
 * order, the rewritten bill text and the input, for which Expect builds the wanted value. The rows
 * show the order of the checks: the bill, the multipliers, the head counts with the exclusions,
 * and last the contribution; a report keeps the later steps from running, apart from the pairs
 * 5-7, 6-7 and 9-10. A second table pins the number and the two lines of each report.
 */
#include "settlement/ReadSettlementInput.h"

#include "InputBuilder.h"

#include <QTest>

#include <optional>
#include <string>

using pocheta::LookupRole;
using pocheta::ReadSettlementInput;
using pocheta::Report;
using pocheta::ReportId;
using pocheta::ReportNumber;
using pocheta::RoleKind;
using pocheta::RowCount;
using pocheta::SettlementInput;
using pocheta::SheetTexts;

using OptionalInput = std::optional<SettlementInput>;
// QTest keeps the values of a column in a QVariant, so the types have to be declared, and the
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(SheetTexts)
Q_DECLARE_METATYPE(OptionalInput)
Q_DECLARE_METATYPE(pocheta::ReportId)

namespace pocheta {
// QCOMPARE finds this function through the namespace of SettlementInput and prints its text when
// two inputs differ.
char *toString(const SettlementInput &in)
{
    QString text = QStringLiteral("Bill %1 Mode %2 Contribution %3 Total %4 Included %5")
                       .arg(in.Bill)
                       .arg(in.ContributionMode)
                       .arg(in.ContributionAmount)
                       .arg(in.TotalHeadCount)
                       .arg(in.IncludedHeadCount);
    for (int row = 0; row < RowCount; ++row)
        text += QStringLiteral(" | %1 x%2%3")
                    .arg(in.Multiplier[row])
                    .arg(in.HeadCount[row])
                    .arg(in.Excluded[row] ? " excl" : "");
    // QCOMPARE frees the text with delete[], which matches qstrdup.
    return qstrdup(text.toUtf8().constData());
}
} // namespace pocheta

namespace {

// A sheet as the window holds it after start-up, with the bill typed in.
struct Sheet {
    SheetTexts texts;

    // All rows start with multiplier 0.0 and no people, so none is in use until row() fills it.
    explicit Sheet(std::string bill = "10000")
    {
        texts.Bill = std::move(bill);
        texts.Multiplier.fill("0.0");
        texts.HeadCount.fill("0");
        texts.Contribution.assign(1, '0');
    }
    // Rows are counted from 1. The call sets all three fields of the row; left out, checked is
    // false and undoes an earlier check(n).
    Sheet &row(int n, std::string multiplier, std::string headCount, bool checked = false)
    {
        texts.Multiplier[n - 1] = std::move(multiplier);
        texts.HeadCount[n - 1] = std::move(headCount);
        texts.Checked[n - 1] = checked;
        return *this;
    }
    Sheet &check(int n)
    {
        texts.Checked[n - 1] = true;
        return *this;
    }
    // Choosing the contribution entry locks row 1 on "1.0" and "0".
    Sheet &contribution(std::string amount)
    {
        texts.Role1 = RoleKind::Contribution;
        texts.Contribution = std::move(amount);
        // Passes on the current check mark, which row() would otherwise clear.
        return row(1, "1.0", "0", texts.Checked[0]);
    }
    Sheet &role1(int index, std::string edit1)
    {
        // Sets the role and the payment field but, unlike contribution(), leaves row 1 as it is.
        texts.Role1 = LookupRole(1, index).Kind;
        texts.Contribution = std::move(edit1);
        return *this;
    }
    // The multiplier texts of every row are given in the same separator.
    Sheet &separator(std::string separator, const std::string &zero)
    {
        // Overwrites the multipliers of all rows, so it has to come before row() and
        // contribution() in a chain.
        texts.DecimalSeparator = std::move(separator);
        texts.Multiplier.fill(zero);
        return *this;
    }
    // The data rows still convert by name, since << takes the type it is given and that must be
    // the type of the column.
    operator SheetTexts() const { return texts; }
};

using Expect = pocheta::test::InputBuilder;

// The expected input of a sheet that ends in a report: none is handed over.
const OptionalInput Stop;

} // namespace

class TestReadInput : public QObject {
    Q_OBJECT

private slots:
    void readsSheet_data();
    void readsSheet();
    void reportTexts_data();
    void reportTexts();
};

void TestReadInput::readsSheet_data()
{
    QTest::addColumn<SheetTexts>("sheet");
    QTest::addColumn<QList<ReportId>>("reports");
    QTest::addColumn<QString>("billText"); // empty: the bill field is not rewritten
    QTest::addColumn<OptionalInput>("input");

    // Bill.
    QTest::newRow("start state: bill 0")
        << SheetTexts(Sheet("0")) << QList{ReportId::BillMissing} << "" << Stop;
    QTest::newRow("bill 5000000 accepted")
        << SheetTexts(Sheet("5000000").row(1, "1.0", "1")) << QList<ReportId>{} << "5000000"
        << OptionalInput(Expect(5000000).row(1, 1.0, 1).totals(1, 1));
    QTest::newRow("bill 5000001") << SheetTexts(Sheet("5000001")) << QList{ReportId::BillTooLarge}
                                  << "" << Stop;
    // This still fits 32 bits and so counts as too large, while 2147483648 below does not convert
    // and counts as missing.
    QTest::newRow("bill int max converts, too large")
        << SheetTexts(Sheet("2147483647")) << QList{ReportId::BillTooLarge} << "" << Stop;
    // Blanks, control characters and leading zeros go. The space after the hexadecimal escape also
    // ends it; digits placed directly behind would be swallowed.
    QTest::newRow("bill framed by blanks, controls, zeros")
        << SheetTexts(Sheet(" \t\x01 001500 \r\n")) << QList<ReportId>{} << "1500"
        << OptionalInput(Expect(1500));
    QTest::newRow("bill hex $3E8")
        << SheetTexts(Sheet("$3E8")) << QList<ReportId>{} << "1000" << OptionalInput(Expect(1000));
    // Eight hexadecimal digits are taken as a 32-bit pattern.
    QTest::newRow("bill hex $FFFFFFFF is -1")
        << SheetTexts(Sheet("$FFFFFFFF")) << QList<ReportId>{} << "-1" << OptionalInput(Expect(-1));
    QTest::newRow("bill negative") << SheetTexts(Sheet("-1000")) << QList<ReportId>{} << "-1000"
                                   << OptionalInput(Expect(-1000));
    // The expected value is written as a difference because 2147483648 does not fit an int
    // literal.
    QTest::newRow("bill int min") << SheetTexts(Sheet("-2147483648")) << QList<ReportId>{}
                                  << "-2147483648" << OptionalInput(Expect(-2147483647 - 1));
    // Decimals, grouping, full-width digits, blanks alone, values past 32 bits, trailing text and
    // a bare sign or dollar all get the same report as an empty field.
    for (const char *bad : {"12.5", "1,000", "\uFF11\uFF10\uFF10\uFF10", "", " ", "2147483648",
                            "-2147483649", "99999999999", "1000円", "+", "$"})
        QTest::addRow("bill \"%s\" does not convert", bad)
            << SheetTexts(Sheet(bad)) << QList{ReportId::BillMissing} << "" << Stop;
    // The bill report ends the reading, so the exclusion of the one row in use is not reached.
    QTest::newRow("bill report, checked row in use: no report 7")
        << SheetTexts(Sheet("0").row(1, "1.0", "1", true)) << QList{ReportId::BillMissing} << ""
        << Stop;

    // Multipliers.
    QTest::newRow("multiplier 20 in every form") << SheetTexts(Sheet()
                                                                   .row(1, "20", "1")
                                                                   .row(2, "+20", "1")
                                                                   .row(3, " 20 ", "1")
                                                                   .row(4, "20.0", "1")
                                                                   .row(5, "0", "1")
                                                                   .row(6, "0.0", "1"))
                                                 << QList<ReportId>{} << "10000"
                                                 << OptionalInput(Expect(10000)
                                                                      .row(1, 20.0, 1)
                                                                      .row(2, 20.0, 1)
                                                                      .row(3, 20.0, 1)
                                                                      .row(4, 20.0, 1)
                                                                      .row(5, 0.0, 1)
                                                                      .row(6, 0.0, 1)
                                                                      .totals(4, 4));
    // A lone separator and "-0" read as 0, and an exponent without digits is dropped. Rows 1 and 4
    // have a person but no multiplier, so the total is 2.
    QTest::newRow("multiplier odd forms: lone separator, exponent, empty exponent")
        << SheetTexts(
               Sheet().row(1, ".", "1").row(2, "1e1", "1").row(3, "2e", "1").row(4, "-0", "1"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000)
                             .row(1, 0.0, 1)
                             .row(2, 10.0, 1)
                             .row(3, 2.0, 1)
                             .row(4, 0.0, 1)
                             .totals(2, 2));
    // Out of range, but the bill was accepted earlier and is rewritten all the same.
    QTest::newRow("multiplier 20.01") << SheetTexts(Sheet().row(3, "20.01", "1"))
                                      << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    QTest::newRow("multiplier -0.1") << SheetTexts(Sheet().row(1, "-0.1", "1"))
                                     << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    QTest::newRow("two rows out of range: one report")
        << SheetTexts(Sheet().row(2, "21", "1").row(6, "-5", "1"))
        << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    // A multiplier report stops before the exclusions; a head count report, further down, does
    // not.
    QTest::newRow("multiplier report, checked row in use: no report 7")
        << SheetTexts(Sheet().row(1, "1.0", "1", true).row(2, "25", "1"))
        << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    // Without a separator() call the comma is no decimal separator.
    QTest::newRow("multiplier 1,5") << SheetTexts(Sheet().row(1, "1,5", "1"))
                                    << QList{ReportId::MultiplierNotNumber} << "10000" << Stop;
    QTest::newRow("multiplier empty") << SheetTexts(Sheet().row(6, "", "1"))
                                      << QList{ReportId::MultiplierNotNumber} << "10000" << Stop;
    // Past the range of a double, which makes it a failed conversion and not a value out of range.
    QTest::newRow("multiplier exponent 400")
        << SheetTexts(Sheet().row(1, "1e400", "1")) << QList{ReportId::MultiplierNotNumber}
        << "10000" << Stop;
    // Row 5 would be out of range and row 1 is the one checked row, yet the conversion report
    // stands alone.
    QTest::newRow("bad row 2 hides out-of-range row 5")
        << SheetTexts(Sheet().row(1, "1.0", "1", true).row(2, "x", "1").row(5, "25", "1"))
        << QList{ReportId::MultiplierNotNumber} << "10000" << Stop;
    QTest::newRow("regional separator ,")
        << SheetTexts(Sheet().separator(",", "0,0").row(1, "1,5", "2")) << QList<ReportId>{}
        << "10000" << OptionalInput(Expect(10000).row(1, 1.5, 2).totals(2, 2));
    // The presets are written with "." whatever the desktop's separator.
    QTest::newRow("regional separator , also reads .")
        << SheetTexts(Sheet().separator(",", "0,0").row(1, "1.5", "2")) << QList<ReportId>{}
        << "10000" << OptionalInput(Expect(10000).row(1, 1.5, 2).totals(2, 2));
    // The dot texts convert on a comma desktop too, and 1 + 3 + 2 people give the total of 6.
    QTest::newRow("regional separator , reads the preset texts 0.0, 1.0, 3.0, 0.5")
        << SheetTexts(Sheet()
                          .separator(",", "0.0")
                          .row(1, "3.0", "1")
                          .row(2, "1.0", "3")
                          .row(3, "0.5", "2"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).row(1, 3.0, 1).row(2, 1.0, 3).row(3, 0.5, 2).totals(6, 6));
    // contribution() writes "1.0" with a dot next to the "1,0" of row 2; both must convert in one
    // sheet.
    QTest::newRow("regional separator , contribution row's locked 1.0")
        << SheetTexts(Sheet().separator(",", "0.0").contribution("2000").row(2, "1,0", "3"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).contribution(2000).row(2, 1.0, 3).totals(3, 3));
    // Both rows have a person, but a multiplier of 0 keeps them out of the totals.
    QTest::newRow("regional separator , lone separators read 0")
        << SheetTexts(Sheet().separator(",", "0,0").row(1, ",", "1").row(2, ".", "1"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).row(1, 0.0, 1).row(2, 0.0, 1));
    // Either separator is read, but not both in one text, so grouping such as "1.000,5" is refused
    // too.
    for (const char *mixed : {"1,5.0", "1.5,0", "1.000,5", "1,000.5", ",."})
        QTest::addRow("regional separator , with both separators \"%s\"", mixed)
            << SheetTexts(Sheet().separator(",", "0,0").row(2, mixed, "1"))
            << QList{ReportId::MultiplierNotNumber} << "10000" << Stop;
    QTest::newRow("regional separator , range: 20,01")
        << SheetTexts(Sheet().separator(",", "0,0").row(1, "20,01", "1"))
        << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    // U+066B takes two bytes in UTF-8, so the separator has to be handled as a string and not as
    // one char. The escape for it has exactly four digits, so the digit behind it stays a digit.
    QTest::newRow("regional separator of two bytes (Arabic) and .")
        << SheetTexts(
               Sheet().separator("\u066B", "0\u066B0").row(1, "1\u066B5", "2").row(2, "0.5", "2"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).row(1, 1.5, 2).row(2, 0.5, 2).totals(4, 4));

    // Head counts.
    QTest::newRow("head count forms: 100, leading space, hex, people without multiplier")
        << SheetTexts(Sheet()
                          .row(1, "1.0", "100")
                          .row(2, "1.0", " 5")
                          .row(3, "1.0", "$A")
                          .row(4, "0.0", "7"))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000)
                             .row(1, 1.0, 100)
                             .row(2, 1.0, 5)
                             .row(3, 1.0, 10)
                             .row(4, 0.0, 7)
                             .totals(115, 115));
    QTest::newRow("head count 101") << SheetTexts(Sheet().row(1, "1.0", "101"))
                                    << QList{ReportId::HeadCountOutOfRange} << "10000" << Stop;
    QTest::newRow("head count -1") << SheetTexts(Sheet().row(4, "1.0", "-1"))
                                   << QList{ReportId::HeadCountOutOfRange} << "10000" << Stop;
    // A trailing blank is refused here although the bill allows it, and a value past 32 bits
    // counts as no number, not as out of range.
    for (const char *bad : {"3 ", "2.0", "", "\uFF13", "2147483648"})
        QTest::addRow("head count \"%s\" does not convert", bad)
            << SheetTexts(Sheet().row(2, "1.0", bad)) << QList{ReportId::HeadCountNotNumber}
            << "10000" << Stop;
    // The exclusions are still checked after report 5. Row 1 is checked but has no people and
    // plays no part; row 2, the row in use, is checked, so 7 follows.
    QTest::newRow("bad head count after checked rows: report 5 then 7")
        << SheetTexts(Sheet().row(1, "0.0", "0", true).row(2, "1.0", "1", true).row(3, "1.0", ""))
        << QList{ReportId::HeadCountNotNumber, ReportId::AllExcluded} << "10000" << Stop;
    QTest::newRow("head count 150 with every row in use checked: report 6 then 7")
        << SheetTexts(Sheet().row(1, "1.0", "2", true).row(3, "1.0", "150", true))
        << QList{ReportId::HeadCountOutOfRange, ReportId::AllExcluded} << "10000" << Stop;
    // Six times 2147483647 is 12884901882, far past 32 bits; the sum must not disturb the reports.
    QTest::newRow("int max head counts everywhere, all checked")
        << SheetTexts(Sheet()
                          .row(1, "20", "2147483647", true)
                          .row(2, "20", "2147483647", true)
                          .row(3, "20", "2147483647", true)
                          .row(4, "20", "2147483647", true)
                          .row(5, "20", "2147483647", true)
                          .row(6, "20", "2147483647", true))
        << QList{ReportId::HeadCountOutOfRange, ReportId::AllExcluded} << "10000" << Stop;

    // Exclusions.
    QTest::newRow("both rows in use checked")
        << SheetTexts(Sheet().row(1, "1.0", "1", true).row(2, "1.0", "2", true))
        << QList{ReportId::AllExcluded} << "10000" << Stop;
    QTest::newRow("one of two rows checked")
        << SheetTexts(Sheet().row(1, "3.0", "1", true).row(2, "1.0", "3")) << QList<ReportId>{}
        << "10000" << OptionalInput(Expect(10000).row(1, 3.0, 1, true).row(2, 1.0, 3).totals(4, 3));
    // A check counts only for a row with people and a multiplier above zero. Row 4 qualifies with
    // 0.05 although that is below a tenth, so it is excluded: 1 + 2 = 3 people, 1 included.
    QTest::newRow("checked rows not in use play no part")
        << SheetTexts(Sheet()
                          .row(1, "1.0", "1")
                          .row(2, "1.0", "0", true)
                          .row(3, "0.0", "4", true)
                          .row(4, "0.05", "2", true))
        << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000)
                             .row(1, 1.0, 1)
                             .row(2, 1.0, 0)
                             .row(3, 0.0, 4)
                             .row(4, 0.05, 2, true)
                             .totals(3, 1));
    // Row 1 is checked but empty. With no row in use there is nothing to exclude, so the sheet is
    // accepted with zero people.
    QTest::newRow("no row in use") << SheetTexts(Sheet().check(1)) << QList<ReportId>{} << "10000"
                                   << OptionalInput(Expect(10000));

    // Contribution.
    const auto split = [](std::string bill, std::string amount) {
        // Row 2 brings three people at 1.0; the contributor in row 1 has a head count of 0, so the
        // totals stay at 3.
        return SheetTexts(
            Sheet(std::move(bill)).contribution(std::move(amount)).row(2, "1.0", "3"));
    };
    // One yen left to split is enough.
    QTest::newRow("contribution 9999 of 10000")
        << split("10000", "9999") << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).contribution(9999).row(2, 1.0, 3).totals(3, 3));
    // An equal amount already covers the bill.
    QTest::newRow("contribution 10000 of 10000")
        << split("10000", "10000") << QList{ReportId::ContributionCoversBill} << "10000" << Stop;
    QTest::newRow("contribution 5000000 is within the limit: report 10 alone")
        << split("5000000", "5000000") << QList{ReportId::ContributionCoversBill} << "5000000"
        << Stop;
    QTest::newRow("contribution 4999999 of 5000000")
        << split("5000000", "4999999") << QList<ReportId>{} << "5000000"
        << OptionalInput(Expect(5000000).contribution(4999999).row(2, 1.0, 3).totals(3, 3));
    // Above the limit and above the bill: the second check still runs after the first has
    // reported.
    QTest::newRow("contribution 5000001: report 9 then 10")
        << split("10000", "5000001")
        << QList{ReportId::ContributionTooLarge, ReportId::ContributionCoversBill} << "10000"
        << Stop;
    QTest::newRow("contribution letters")
        << split("10000", "abc") << QList{ReportId::ContributionNotNumber} << "10000" << Stop;
    QTest::newRow("contribution with trailing space")
        << split("10000", "500 ") << QList{ReportId::ContributionNotNumber} << "10000" << Stop;
    // A negative contribution is allowed and raises the amount to split to 10500.
    QTest::newRow("contribution -500")
        << split("10000", "-500") << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).contribution(-500).row(2, 1.0, 3).totals(3, 3));
    QTest::newRow("contribution hex, row 1 checked but not in use")
        << SheetTexts(Sheet().contribution("$BB8").check(1).row(2, "1.0", "3")) << QList<ReportId>{}
        << "10000" << OptionalInput(Expect(10000).contribution(3000).row(2, 1.0, 3).totals(3, 3));
    // "abc" would give report 8, but the multiplier report comes first and ends the reading.
    QTest::newRow("contribution not read after a report")
        << SheetTexts(Sheet().contribution("abc").row(2, "21", "3"))
        << QList{ReportId::MultiplierOutOfRange} << "10000" << Stop;
    QTest::newRow("payment field not read outside contribution mode")
        << SheetTexts(Sheet().role1(5, "abc").row(1, "3.0", "1")) << QList<ReportId>{} << "10000"
        << OptionalInput(Expect(10000).row(1, 3.0, 1).totals(1, 1));
    // 99999999 is far above the limit, so reading the field would show up as report 9.
    QTest::newRow("payment field not read with no role selected")
        << SheetTexts(Sheet().role1(-1, "99999999").row(1, "3.0", "1")) << QList<ReportId>{}
        << "10000" << OptionalInput(Expect(10000).row(1, 3.0, 1).totals(1, 1));

    // Differences beyond 32 bits are taken exactly, never wrapped.
    QTest::newRow("bill int min, contribution 1")
        << split("-2147483648", "1") << QList{ReportId::ContributionCoversBill} << "-2147483648"
        << Stop;
    // The difference is 0, so nothing is left to split. In the row before it is -2147483649, which
    // 32 bits would wrap to 2147483647, a seemingly large rest.
    QTest::newRow("bill int min, contribution int min")
        << split("-2147483648", "-2147483648") << QList{ReportId::ContributionCoversBill}
        << "-2147483648" << Stop;
    // -5 - (-6) leaves 1, so a negative bill can go with a contribution that is lower still.
    QTest::newRow("bill -5, contribution -6")
        << split("-5", "-6") << QList<ReportId>{} << "-5"
        << OptionalInput(Expect(-5).contribution(-6).row(2, 1.0, 3).totals(3, 3));
    // The difference is 2152483648, which 32 bits would turn negative and so report as covered.
    QTest::newRow("bill 5000000, contribution int min")
        << split("5000000", "-2147483648") << QList<ReportId>{} << "5000000"
        << OptionalInput(Expect(5000000).contribution(-2147483647 - 1).row(2, 1.0, 3).totals(3, 3));
}

void TestReadInput::readsSheet()
{
    QFETCH(SheetTexts, sheet);
    QFETCH(QList<ReportId>, reports);
    QFETCH(QString, billText);
    QFETCH(OptionalInput, input);

    const auto outcome = ReadSettlementInput(sheet);

    QList<ReportId> shown;
    for (const auto &report : outcome.Reports) {
        shown << report.Id;
        // Each report handed over must equal the table entry for its id.
        QCOMPARE(report, Report(report.Id));
    }
    QCOMPARE(shown, reports);
    QCOMPARE(QString::fromStdString(outcome.BillText.value_or("")), billText);
    // The comparison above cannot tell an absent text from an empty one; this one can.
    QCOMPARE(outcome.BillText.has_value(), !billText.isEmpty());
    // Checked first, so that both values exist when they are dereferenced below.
    QCOMPARE(outcome.Input.has_value(), input.has_value());
    if (input)
        QCOMPARE(*outcome.Input, *input);
}

void TestReadInput::reportTexts_data()
{
    QTest::addColumn<ReportId>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    // Full-width digits, the wave dash U+FF5E and the ideographic space are written as escapes
    // so that an ASCII look-alike cannot slip in.
    const QString fiveMillionLimit =
        QStringLiteral("このソフトは\uFF15\uFF10\uFF10万円以下の金額しかサポートしていません");
    // Shared by reports 3 and 4, as the head count range is by 5 and 6.
    const QString multiplierRange = QStringLiteral("倍率の入力範囲は、0\uFF5E20.0です");
    const QString headCountRange = QStringLiteral("人数の入力範囲は、0\uFF5E100です");

    QTest::newRow("1 bill too large")
        << ReportId::BillTooLarge << 1
        << QStringLiteral("入力された金額が\uFF15\uFF10\uFF10万円より上になっています")
        << fiveMillionLimit;
    QTest::newRow("2 no bill") << ReportId::BillMissing << 2
                               << QStringLiteral("お会計に金額が入っていません")
                               << QStringLiteral("または、数字以外の文字が入っています");
    QTest::newRow("3 multiplier not a number")
        << ReportId::MultiplierNotNumber << 3 << QStringLiteral("倍率で数字以外の文字があります")
        << multiplierRange;
    QTest::newRow("4 multiplier out of range")
        << ReportId::MultiplierOutOfRange << 4 << QStringLiteral("倍率で入力範囲外があります")
        << multiplierRange;
    QTest::newRow("5 head count not a number")
        << ReportId::HeadCountNotNumber << 5 << QStringLiteral("人数で数字以外の文字があります")
        << headCountRange;
    QTest::newRow("6 head count out of range")
        << ReportId::HeadCountOutOfRange << 6 << QStringLiteral("人数で入力範囲外があります")
        << headCountRange;
    QTest::newRow("7 all excluded")
        << ReportId::AllExcluded << 7
        << QStringLiteral("使用しているメンバーすべてが加算除外されてます")
        << QStringLiteral("チェックは、使用するメンバー全てを対象には\u3000できません");
    QTest::newRow("8 contribution not a number")
        << ReportId::ContributionNotNumber << 8
        << QStringLiteral("カンパの金額で数字以外の文字があります")
        << QStringLiteral("もしくは入力上限の\uFF15\uFF10\uFF10万円を超えています");
    // The first line has 万より where report 1 has 万円より, so the two cannot share one text as the
    // second lines do.
    QTest::newRow("9 contribution too large")
        << ReportId::ContributionTooLarge << 9
        << QStringLiteral("入力された金額が\uFF15\uFF10\uFF10万より上になっています")
        << fiveMillionLimit;
    QTest::newRow("10 contribution covers the bill")
        << ReportId::ContributionCoversBill << 10
        << QStringLiteral("支払いはカンパの金額で足ります")
        << QStringLiteral("計算の必要は、ありません");
}

void TestReadInput::reportTexts()
{
    QFETCH(ReportId, id);
    QFETCH(int, number);
    QFETCH(QString, line1);
    QFETCH(QString, line2);

    const auto &report = Report(id);
    // Fails if the entries of the table stand in the wrong places.
    QCOMPARE(report.Id, id);
    QCOMPARE(ReportNumber(id), number);
    QCOMPARE(QString::fromStdString(report.Line1), line1);
    QCOMPARE(QString::fromStdString(report.Line2), line2);
}

// No application object is created; the reading needs neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestReadInput)
#include "tst_readinput.moc"
