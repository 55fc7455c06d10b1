/*
 * Presses the calculate button on filled-in sheets and checks what the main window then holds: the
 * payments, the bill field, the tooltips and any dialogs. Fill puts a Sheet into the controls,
 * Press runs one calculation, and Results reads the window back as a list of strings. Dialogs that
 * open during a press are recorded by the watchdog, so a test reads its records afterwards: none
 * for a success, one entry per report otherwise. The two table-driven tests cover successful and
 * stopped presses; the others cover a later role change, the division by zero and the modality of
 * the report dialog.
 */
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "roles/RolePresets.h"

#include <QMessageBox>
#include <QTest>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;
using pocheta::test::Pick;

namespace {

// The text the user sees in a row's role box once the sheet is filled in.
QString RoleText(const Sheet &sheet, int i)
{
    // A sheet may list fewer than six rows; a missing one counts as a default Row, so its text is
    // the first entry of that row's list.
    const Row row = i < sheet.rows.size() ? sheet.rows[i] : Row{};
    // Only a null typedRole means nothing was typed; an empty but non-null string is returned as
    // it is.
    if (!row.typedRole.isNull())
        return row.typedRole;
    // Rows count from 0 here but RoleList counts from 1, so i = 0 reads the list of row 1.
    return QString::fromUtf8(RoleList(i + 1).at(static_cast<std::size_t>(row.role.value_or(0))));
}

} // namespace

class TestPress : public WindowFixture {
    Q_OBJECT

public:
    TestPress() : WindowFixture({.watchdogMs = 5}) {}

private slots:
    void roadOfOnePress();
    // Qt Test runs results_data first, then results once for each row of its table; errorReports
    // works the same way.
    void results_data();
    void results();
    void errorReports_data();
    void errorReports();
    void divisionByZero();
    void reportDialogIsModalOverTheWindow();
};

void TestPress::roadOfOnePress()
{
    Fill(WorkedExample());
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit1")->text(), QString("3.0"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit2")->text(), QString("1.0"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit3")->text(), QString("0.5"));
    Press();

    QVERIFY(watchdog()->records.isEmpty());
    const QStringList expected = WorkedExampleExpected().results();
    QCOMPARE(Results(), expected);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), QString("10000"));

    // A later role change resets that row's payment and nothing else.
    Pick(Control<QComboBox>(MainWindow(), "CmbBox2"), 7);
    // Only index 1, the payment of row 2, drops to 0; the head count and the totals further on
    // stay as the press left them.
    QStringList after = expected;
    after[1] = "0";
    QCOMPARE(Results(), after);
}

// Each results list holds nine strings: the six payments, the head count, the sum collected and
// what is left over the bill.
void TestPress::results_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QStringList>("results");

    // The weights are 1 × 3.0 + 3 × 1.0 + 2 × 0.5 = 7, so one share is 10000 / 7 = 1428.57. The
    // excluded row's 4285 is rounded down to 4200, while the others go up to 1500 and 800. That
    // collects 4200 + 4500 + 1600 = 10300.
    Sheet excluded = WorkedExample();
    excluded.rows[0].excluded = true;
    QTest::newRow("first row excluded from the top-up")
        << excluded << "10000"
        << QStringList{"4200", "1500", "800", "0", "0", "0", "6", "10300", "300"};

    Sheet contribution;
    contribution.bill = "10000";
    contribution.rows = {Row{.role = ContributionIndex},
                         Row{.role = RoleIndex(2, "男の人"), .headCount = "3"},
                         Row{.role = RoleIndex(3, "女の人"), .headCount = "2"}};
    // All three spellings mean 3000, $BB8 being hexadecimal. The other 7000 is split over 3 × 1.0
    // + 2 × 0.5 = 4, giving 1750 and 875, rounded up to 1800 and 900. The contributor is not in
    // the head count of 5, but the 3000 is in the 10200 collected.
    for (const char *typed : {"3000", "03000", "$BB8"}) {
        contribution.contribution = typed;
        QTest::addRow("contribution typed as %s", typed)
            << contribution << "10000"
            << QStringList{"3000", "1800", "900", "0", "0", "0", "5", "10200", "200"};
    }

    // Rounding up goes towards zero here: -1000 / 3 = -333.3 becomes -300, so -900 is collected
    // and 100 is left over.
    Sheet negative;
    negative.bill = " -1000 ";
    negative.rows = {Row{.role = 14, .headCount = "3"}};
    QTest::newRow("negative bill")
        << negative << "-1000" << QStringList{"-300", "0", "0", "0", "0", "0", "3", "-900", "100"};

    Sheet coarse;
    coarse.bill = "$61A8"; // 25000
    coarse.rows = {Row{.role = 14, .headCount = "4"}};
    // 25000 / 4 = 6250 goes up to a whole 10000, so four people pay 40000, which is 15000 too
    // much.
    coarse.rounding = 4;
    QTest::newRow("ten-thousand-yen unit, hexadecimal bill")
        << coarse << "25000"
        << QStringList{"10000", "0", "0", "0", "0", "0", "4", "40000", "15000"};

    Sheet typedRole = WorkedExample();
    typedRole.contribution = "999"; // not read outside contribution mode
    QTest::newRow("the payment field is not read outside contribution mode")
        << typedRole << "10000" << WorkedExampleAmounts();

    // Six rows in use, each with its own payment.
    // 8.0, 2.0, 1.5, 1.0, 0.5, 0.8
    const char *const sixRoles[] = {"社長さん", "課長さん", "係長さん",
                                    "男の人",   "女の人",   "今月はつらい人"};
    const QStringList sixHeadCounts{"1", "2", "1", "3", "2", "1"};
    Sheet six;
    six.bill = "20000";
    // Copied while six has its bill but no rows yet, so the loop can fill the two sheets with the
    // same people in different ways.
    Sheet typedSix = six;
    for (int row = 1; row <= 6; ++row) {
        const QString &heads = sixHeadCounts[row - 1];
        six.rows << Row{.role = RoleIndex(row, sixRoles[row - 1]), .headCount = heads};
        // No role index is set, so equal payments show that the typed name alone brings the role's
        // multiplier.
        typedSix.rows << Row{.typedRole = sixRoles[row - 1], .headCount = heads};
    }
    // The weights add up to 18.3, so one share is 1092.9: 8.0 of them make 8743, rounded up to
    // 8800, and 0.5 make 546, rounded up to 600.
    const QStringList sixPaid{"8800", "2200", "1700", "1100", "600", "900", "10", "20300", "300"};
    QTest::newRow("six rows picked from the lists") << six << "20000" << sixPaid;
    QTest::newRow("six rows typed by role name") << typedSix << "20000" << sixPaid;

    // The row looks normal again: the sum in the payment field is no contribution.
    Sheet typedOverContribution = contribution;
    // Needed because the loop above leaves "$BB8" in the copied sheet.
    typedOverContribution.contribution = "3000";
    typedOverContribution.rows[0].typedRole = "幹事さん";
    QTest::newRow("a name typed over カンパ ends the contribution")
        << typedOverContribution << "10000"
        << QStringList{"0", "2600", "1300", "0", "0", "0", "5", "10400", "400"};

    Sheet wide;
    wide.bill = "5000000";
    wide.rows = {Row{.role = ContributionIndex}, Row{.role = 13, .headCount = "1"}};
    // Taking this negative contribution off the bill leaves 5000000 + 2147483648 = 2152483648,
    // past the signed 32-bit maximum of 2147483647. Rounded up it is 2152483700, and the sum of
    // both rows is 5000052.
    wide.contribution = "-2147483648";
    QTest::newRow("amount to split beyond 32 bits is split exactly")
        << wide << "5000000"
        << QStringList{"-2147483648", "2152483700", "0", "0", "0", "0", "1", "5000052", "52"};
}

void TestPress::results()
{
    QFETCH(Sheet, sheet);
    QFETCH(QString, bill);
    QFETCH(QStringList, results);

    Fill(sheet);
    Press();
    QVERIFY(watchdog()->records.isEmpty());
    QCOMPARE(Results().mid(0, 9), results);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), bill);
    const QList<QComboBox *> &boxes = Rows().roles;
    // All six rows have a tooltip, unused ones too, with a payment of 0.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(boxes[i]->toolTip(), RoleText(sheet, i) + "は、" + results[i] + "円です");
    QCOMPARE(Control<QLabel>(MainWindow(), "TotalLabel")->toolTip(),
             results[6] + "人で" + results[7] + "円の支払いです");
    QCOMPARE(Control<QLabel>(MainWindow(), "ZanLabel")->toolTip(),
             "残金は" + results[8] + "円です");
}

void TestPress::errorReports_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QStringList>("lines"); // two per report, in order
    QTest::addColumn<QString>("bill");      // YenEdit after the press

    const QString range = QString::fromUtf8("人数の入力範囲は、0\uFF5E100です");

    QTest::newRow("the window as it starts")
        << Sheet{}
        << QStringList{"お会計に金額が入っていません", "または、数字以外の文字が入っています"}
        << "0";

    Sheet badMultiplier = WorkedExample();
    // Converts in no locale: the ctest entries run this under comma locales too.
    badMultiplier.rows[1].multiplier = "1,5.0";
    QTest::newRow("a multiplier that does not convert")
        << badMultiplier
        << QStringList{"倍率で数字以外の文字があります",
                       QString::fromUtf8("倍率の入力範囲は、0\uFF5E20.0です")}
        << "10000";

    // One press gives two reports here, so the calculation goes on to the exclusion check after
    // the head count report.
    Sheet headCountThenExcluded;
    headCountThenExcluded.bill = " 001500 ";
    headCountThenExcluded.rows = {Row{.role = 0}, Row{.role = 13, .excluded = true},
                                  Row{.headCount = ""}};
    QTest::newRow("head count then all excluded")
        << headCountThenExcluded
        << QStringList{"人数で数字以外の文字があります", range,
                       "使用しているメンバーすべてが加算除外されてます",
                       QString::fromUtf8(
                           "チェックは、使用するメンバー全てを対象には\u3000できません")}
        << "1500";

    // 5000001 is one above the limit and also more than the bill of 10000, so both reports come
    // from the same press.
    Sheet contributionTooLarge;
    contributionTooLarge.bill = "10000";
    contributionTooLarge.rows = {Row{.role = ContributionIndex}, Row{.role = 13}};
    contributionTooLarge.contribution = "5000001";
    QTest::newRow("contribution above the limit, then covering the bill")
        << contributionTooLarge
        << QStringList{QString::fromUtf8(
                           "入力された金額が\uFF15\uFF10\uFF10万より上になっています"),
                       QString::fromUtf8(
                           "このソフトは\uFF15\uFF10\uFF10万円以下の金額しかサポートしていません"),
                       "支払いはカンパの金額で足ります", "計算の必要は、ありません"}
        << "10000";
}

void TestPress::errorReports()
{
    QFETCH(Sheet, sheet);
    QFETCH(QStringList, lines);
    QFETCH(QString, bill);

    // Results and hints of an earlier press must survive a stopped one.
    Fill(WorkedExample());
    Press();
    Fill(sheet);
    // Read after Fill, not before it: filling in a sheet can change roles, and a role change
    // resets that row's payment.
    const QStringList before = Results();
    Press();
    // Checked before the loop, which runs over the records and would pass over a report that never
    // came.
    QCOMPARE(watchdog()->records.size(), lines.size() / 2);
    for (qsizetype i = 0; i < watchdog()->records.size(); ++i) {
        const auto &record = watchdog()->records[i];
        QCOMPARE(record.objectName, QString("TErrDlg"));
        QCOMPARE(record.title, QString("ERROR"));
        QCOMPARE(record.lines, lines.mid(2 * i, 2));
    }
    QCOMPARE(Results(), before);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), bill);
    QVERIFY(!ErrorDialog()->isVisible());
}

void TestPress::divisionByZero()
{
    Fill(WorkedExample());
    Press();

    // No row with both people and a multiplier of at least 0.1.
    Sheet sheet;
    sheet.bill = " 0100";
    sheet.rows = {Row{.role = 0}, Row{.role = 13, .multiplier = "0.05"}, Row{.role = 0}};
    Fill(sheet);
    // Row 2's multiplier and head count are kept as the window shows them after Fill, to prove
    // that the stopped press leaves the inputs alone.
    const QStringList inputs{Control<QLineEdit>(MainWindow(), "XEdit2")->text(),
                             Control<QLineEdit>(MainWindow(), "SumEdit2")->text()};
    const QStringList before = Results();
    Press();

    QCOMPARE(watchdog()->records.size(), 1);
    const auto &record = watchdog()->records.first();
    QCOMPARE(record.objectName, QString("ExceptionBox"));
    QCOMPARE(record.title, QString("Pocheta"));
    QCOMPARE(record.lines, QStringList{"ゼロによる除算."});
    QCOMPARE(record.icon, int(QMessageBox::Critical));
    QCOMPARE(record.buttons, 1);
    QCOMPARE(Results(), before);
    // The bill is already written back, without its space and leading zero, when the division
    // fails.
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), QString("100"));
    QCOMPARE((QStringList{Control<QLineEdit>(MainWindow(), "XEdit2")->text(),
                          Control<QLineEdit>(MainWindow(), "SumEdit2")->text()}),
             inputs);

    // The program goes on: the next press works.
    Fill(WorkedExample());
    Press();
    // Still the one record from before: the successful press added none.
    QCOMPARE(watchdog()->records.size(), 1);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "KeiYenEdit")->text(),
             WorkedExampleExpected().collected);
}

void TestPress::reportDialogIsModalOverTheWindow()
{
    // The fixture is not asked to show the window, and the key press below needs an exposed one.
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    // Stays false if the inspection never runs, so a missing dialog fails the test as well.
    bool modal = false;
    QString bill;
    // The watchdog calls it only while the dialog runs, inside this test.
    // cppcheck-suppress danglingLifetime
    watchdog()->inspect = [&](const QWidget *dialog) {
        modal = dialog == ErrorDialog() && QApplication::activeModalWidget() == ErrorDialog();
        // The user types into the bill field behind the dialog: the key must not get through.
        Control<QLineEdit>(MainWindow(), "YenEdit")->setFocus();
        // Sent to the window, not to the field, so that Qt's own blocking of input to windows
        // behind a modal dialog applies.
        QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_7);
        bill = Control<QLineEdit>(MainWindow(), "YenEdit")->text();
    };
    // Nothing was filled in, so this press reports the missing bill and writes 0 into the field; a
    // 7 getting through would change that text.
    Press();
    QVERIFY2(modal, "the error report is not the modal window");
    QCOMPARE(bill, QString("0"));
    QCOMPARE(watchdog()->records.size(), 1);
}

POCHETA_GUI_TEST_MAIN(TestPress)
#include "tst_press.moc"
