// What one press of the calculate button costs, from the core steps up to the
// whole press on the real window. Run under QT_QPA_PLATFORM=offscreen.

#include "Application.h"
#include "Forms.h"
#include "WorkedExample.h"
#include "forms/MainF.h"
#include "settlement/ComputeSettlement.h"
#include "settlement/ReadSettlementInput.h"
#include "settlement/SettlementText.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace pocheta;
using namespace pocheta::test;

// The example sheet: 10000 yen, 部長さん 3.0 × 1, 男の人 1.0 × 3, 女の人 0.5 × 2, 百円単位.
constexpr Rounding ExampleRounding = Rounding::Hundred;

// The sheet as the window would hold it, in text form. The three unused rows carry "0.0" and "0"
// rather than empty texts. The read, compute and format benchmarks all start from it, so they need
// no window.
SheetTexts ExampleSheet()
{
    SheetTexts sheet;
    sheet.Bill = "10000";
    sheet.Multiplier = {"3.0", "1.0", "0.5", "0.0", "0.0", "0.0"};
    sheet.HeadCount = {"1", "3", "2", "0", "0", "0"};
    return sheet;
}

// Reads the example once, for benchmarks that need parsed input. A sheet that does not read ends
// the whole process with status 1, so callers always get a usable value and no timing is printed
// for a broken example.
SettlementInput ExampleInput()
{
    const ReadOutcome outcome = ReadSettlementInput(ExampleSheet());
    if (!outcome.Input) {
        std::fputs("bench_press: the example sheet does not read\n", stderr);
        std::exit(1);
    }
    return *outcome.Input;
}

void BM_ReadSheet(benchmark::State &state)
{
    // Built ahead of the loop, so an iteration covers only the reading and the destruction of its
    // outcome.
    const SheetTexts sheet = ExampleSheet();
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop variable
    for (auto _ : state) {
        ReadOutcome outcome = ReadSettlementInput(sheet);
        // The outcome is otherwise unused; without this the optimiser could drop the work being
        // measured.
        benchmark::DoNotOptimize(outcome);
    }
}
// Registration happens during static initialisation, but nothing runs until main calls
// RunSpecifiedBenchmarks. The press benchmarks rely on that, as the window must exist by then.
BENCHMARK(BM_ReadSheet);

void BM_ComputeSettlement(benchmark::State &state)
{
    // Reading stays outside the loop, so its cost does not leak into the computation's figure.
    const SettlementInput input = ExampleInput();
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop variable
    for (auto _ : state) {
        std::optional<SettlementResult> result = ComputeSettlement(input, ExampleRounding);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputeSettlement);

void BM_FormatSettlement(benchmark::State &state)
{
    const std::optional<SettlementResult> result =
        ComputeSettlement(ExampleInput(), ExampleRounding);
    // One name for each of the six rows: the three roles of the example, then the "not specified"
    // entry for the unused rows.
    const std::array<std::string, RowCount> roles{"部長さん",    "男の人",      "女の人",
                                                  "(指定なし）", "(指定なし）", "(指定なし）"};
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop variable
    for (auto _ : state) {
        SettlementText text = FormatSettlement(*result, roles);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatSettlement);

// Chooses a role the way the user does, so the row's handler fills in its preset.
bool ChooseRole(QComboBox *box, const char *role)
{
    // findText gives -1 when the list has no such entry. That is passed on as false, and
    // FillExampleSheet then fails instead of timing a different sheet.
    const int index = box->findText(QString::fromUtf8(role));
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it has to
    // be raised by hand.
    emit box->activated(index);
    return true;
}

// Enters the example through the widgets. The multipliers are never typed: they must come from the
// role presets, and the return value tells whether they arrived as 3.0, 1.0 and 0.5. Row 1's head
// count is not written either; a wrong one is left for PressGivesExampleResult to notice in the
// amounts.
bool FillExampleSheet(TMainForm &form)
{
    Control<QLineEdit>(&form, "YenEdit")->setText(QStringLiteral("10000"));
    if (!ChooseRole(Control<QComboBox>(&form, "CmbBox1"), "部長さん") ||
        !ChooseRole(Control<QComboBox>(&form, "CmbBox2"), "男の人") ||
        !ChooseRole(Control<QComboBox>(&form, "CmbBox3"), "女の人"))
        return false;
    Control<QLineEdit>(&form, "SumEdit2")->setText(QStringLiteral("3"));
    Control<QLineEdit>(&form, "SumEdit3")->setText(QStringLiteral("2"));
    Control<pocheta::RadioGroup>(&form, "ZanRadioGp")->setItemIndex(ItemIndexOf(ExampleRounding));
    return Control<QLineEdit>(&form, "XEdit1")->text() == QLatin1String("3.0") &&
           Control<QLineEdit>(&form, "XEdit2")->text() == QLatin1String("1.0") &&
           Control<QLineEdit>(&form, "XEdit3")->text() == QLatin1String("0.5");
}

// A sheet that failed to read would open the modal error dialog and never return.
bool SheetReads(const TMainForm &form)
{
    // Collects the texts from the widgets and reads them with the core function directly, so any
    // complaint comes back as a report and no dialog opens.
    SheetTexts sheet;
    sheet.Bill = Control<QLineEdit>(&form, "YenEdit")->text().toStdString();
    const std::array<QLineEdit *, RowCount> multipliers{
        Control<QLineEdit>(&form, "XEdit1"), Control<QLineEdit>(&form, "XEdit2"),
        Control<QLineEdit>(&form, "XEdit3"), Control<QLineEdit>(&form, "XEdit4"),
        Control<QLineEdit>(&form, "XEdit5"), Control<QLineEdit>(&form, "XEdit6")};
    const std::array<QLineEdit *, RowCount> headCounts{
        Control<QLineEdit>(&form, "SumEdit1"), Control<QLineEdit>(&form, "SumEdit2"),
        Control<QLineEdit>(&form, "SumEdit3"), Control<QLineEdit>(&form, "SumEdit4"),
        Control<QLineEdit>(&form, "SumEdit5"), Control<QLineEdit>(&form, "SumEdit6")};
    for (std::size_t i = 0; i < RowCount; ++i) {
        sheet.Multiplier[i] = multipliers[i]->text().toStdString();
        sheet.HeadCount[i] = headCounts[i]->text().toStdString();
    }
    sheet.Role1 = LookupRole(1, ItemIndex(Control<QComboBox>(&form, "CmbBox1"))).Kind;
    return ReadSettlementInput(sheet).Reports.empty();
}

// Presses once and compares the first three payments, the amount collected and the change with the
// worked example. The SheetReads test must come before the click, for the reason given there.
// click() runs its handlers before returning, so the fields can be read straight away.
bool PressGivesExampleResult(TMainForm &form)
{
    if (!SheetReads(form))
        return false;
    Control<QPushButton>(&form, "CalcBitBtn")->click();
    const auto &example = pocheta::test::WorkedExampleExpected();
    return Control<QLineEdit>(&form, "Edit1")->text() == example.payments[0] &&
           Control<QLineEdit>(&form, "Edit2")->text() == example.payments[1] &&
           Control<QLineEdit>(&form, "Edit3")->text() == example.payments[2] &&
           Control<QLineEdit>(&form, "KeiYenEdit")->text() == example.collected &&
           Control<QLineEdit>(&form, "NowZanEdit")->text() == example.change;
}

// Read, compute, write the results and the hints; painting is left to the event loop.
void BM_Press(benchmark::State &state)
{
    // Looked up once, so the search for the control is not part of the timing.
    auto *button = Control<QPushButton>(MainWindow(), "CalcBitBtn");
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop variable
    for (auto _ : state)
        button->click();
}
BENCHMARK(BM_Press);

// The same press followed by the repaint of everything it changed.
void BM_PressAndRepaint(benchmark::State &state)
{
    auto *button = Control<QPushButton>(MainWindow(), "CalcBitBtn");
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop variable
    for (auto _ : state) {
        button->click();
        // Handles the update events the press has queued, which brings the painting into the same
        // iteration.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PressAndRepaint);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever is left is a
    // mistake and stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    TApplication app(argv[0]);
    app.CreateForms();
    MainWindow()->show();
    QCoreApplication::processEvents();
    // Checked before any timing: figures from a window that computes something else would be
    // meaningless.
    if (!FillExampleSheet(*MainWindow()) || !PressGivesExampleResult(*MainWindow())) {
        std::fputs("bench_press: the window does not give the example's result\n", stderr);
        return 1;
    }
    // Clears the repaints left over from filling in the sheet and the trial press, so the first
    // benchmark does not pay for them.
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
