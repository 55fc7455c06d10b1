// Presses of the real window under the user's locale. ctest runs this under
// de_DE.UTF-8 (comma decimal separator), ja_JP.UTF-8 and C.UTF-8, each entry
// naming the separator its locale must give.
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "WindowFixture.h"

#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "roles/RolePresets.h"

#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <memory>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

QStringList Shown(const QList<pocheta::test::ModalRecord> &records)
{
    QStringList shown;
    for (const auto &record : records)
        shown << record.objectName + ": " + record.lines.join(" / ");
    return shown;
}

} // namespace

class TestLocale : public WindowFixture {
    Q_OBJECT

public:
    TestLocale() : WindowFixture({.watchdogMs = 5}) {}

private slots:
    void initTestCase();

    void regionalDecimalSeparator_data();
    void regionalDecimalSeparator();
    void startStateWithABill();
    void toolkitTextsInJapanese();
    void programTextsStayAsTheyAre();

private:
    QString separator_;
    QStringList buttons_; // the buttons' texts of the dialogs shown
};

void TestLocale::initTestCase()
{
    // A locale that is not generated falls back to C silently: say so instead.
    const QByteArray wanted = qgetenv("LC_ALL");
    const char *active = std::setlocale(LC_ALL, nullptr);
    if (!wanted.isEmpty() && QByteArray(active ? active : "") != wanted)
        QFAIL(qPrintable(QString("locale %1 is not installed (the C library runs in %2); "
                                 "scripts/deps.sh locales generates it")
                             .arg(QString::fromLatin1(wanted), QString::fromLatin1(active))));
    separator_ = QLocale::system().decimalPoint();
    const QString expected = qEnvironmentVariable("POCHETA_EXPECT_DECIMAL_POINT");
    if (!expected.isEmpty())
        QCOMPARE(separator_, expected);
}

// The window hands the locale's decimal separator to the press: the preset
// texts (written with ".") and a multiplier typed with the regional separator
// both settle. A window that ignored the locale, or read only its separator,
// fails here under a comma locale.
void TestLocale::regionalDecimalSeparator_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<bool>("needsRegionalComma"); // settles only where "," is the separator
    QTest::addColumn<QStringList>("results");

    const QStringList oneAndAHalf{"3800", "1300", "0", "0", "0", "0", "4", "10200", "200"};
    QTest::newRow("worked example from the preset texts 3.0, 1.0, 0.5")
        << WorkedExample() << false << WorkedExampleAmounts();
    Sheet point{"10000",
                {Row{.role = RoleIndex(1, "部長さん"), .headCount = "2", .multiplier = "1.5"},
                 Row{.role = RoleIndex(2, "女の人"), .headCount = "2"},
                 Row{.role = 0, .headCount = "0"}}};
    QTest::newRow("1.5 typed with a point") << point << false << oneAndAHalf;
    Sheet comma = point;
    comma.rows[0].multiplier = "1,5";
    QTest::newRow("1,5 typed with the regional comma") << comma << true << oneAndAHalf;
    Sheet overPreset = WorkedExample();
    overPreset.rows[2].multiplier = "0,5";
    QTest::newRow("0,5 typed over a preset with the regional comma")
        << overPreset << true << WorkedExampleAmounts();
    const Sheet contribution{"10000",
                             {Row{.role = ContributionIndex},
                              Row{.role = RoleIndex(2, "男の人"), .headCount = "4"},
                              Row{.role = 0, .headCount = "0"}},
                             "2000"};
    QTest::newRow("contribution: the locked 1.0 of row 1")
        << contribution << false
        << QStringList{"2000", "2000", "0", "0", "0", "0", "4", "10000", "0"};
}

void TestLocale::regionalDecimalSeparator()
{
    QFETCH(Sheet, sheet);
    QFETCH(bool, needsRegionalComma);
    QFETCH(QStringList, results);

    Fill(sheet);
    Press();

    if (needsRegionalComma && separator_ != ",") {
        QCOMPARE(
            Shown(watchdog()->records),
            QStringList{"TErrDlg: 倍率で数字以外の文字があります / 倍率の入力範囲は、0～20.0です"});
        return;
    }
    QCOMPARE(Shown(watchdog()->records), QStringList{});
    QCOMPARE(Results().mid(0, 9), results);
}

// The window as it starts, with a bill typed in: every multiplier "0.0" reads,
// so the press reaches the division by zero rather than a multiplier report.
void TestLocale::startStateWithABill()
{
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText("10000");
    Press();
    QCOMPARE(Shown(watchdog()->records), QStringList{"ExceptionBox: ゼロによる除算."});
    QCOMPARE(watchdog()->records.first().title, QString("Pocheta"));
}

// The right-click menu of a field speaks Japanese whatever the locale.
void TestLocale::toolkitTextsInJapanese()
{
    std::unique_ptr<QMenu> menu(
        Control<QLineEdit>(MainWindow(), "YenEdit")->createStandardContextMenu());
    QStringList english;
    int items = 0;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++items;
        const QString text = action->text();
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            english << text;
    }
    QVERIFY(items >= 5);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(", ")));
}

// The captions and "OK" of the program's own dialogs are not the toolkit's to translate.
void TestLocale::programTextsStayAsTheyAre()
{
    buttons_.clear();
    watchdog()->inspect = [this](QWidget *dialog) {
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons_ << button->text();
    };
    Press();
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText("10000");
    Press();
    Control<QAction>(MainWindow(), "About1")->trigger();
    QCOMPARE(watchdog()->records.size(), 3);
    QCOMPARE(watchdog()->records[0].title, QString("ERROR"));
    QCOMPARE(watchdog()->records[1].title, QString("Pocheta"));
    QCOMPARE(buttons_, (QStringList{"OK", "OK", "OK"}));
}

POCHETA_GUI_TEST_MAIN(TestLocale)
#include "tst_locale.moc"
