// Long run of the real window: thousands of presses on random sheets, good and
// bad, must leave it answering correctly and must not make memory grow.

#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "forms/ErrD.h"
#include "forms/MainF.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdint>
#include <fstream>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define POCHETA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POCHETA_ASAN 1
#endif
#endif

#if !defined(POCHETA_ASAN) && defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;
using pocheta::test::Pick;

namespace {

constexpr int Presses = 10'000;
constexpr int WarmUpPresses = 500;

// Resident memory of this process, in bytes.
qint64 ResidentBytes()
{
#if !defined(POCHETA_ASAN) && defined(__GLIBC__)
    // Hand freed heap pages back first, so that only memory still held is counted.
    malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Reproducible across standard libraries, unlike the std distributions.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    int Between(int low, int high)
    {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(engine_() % span));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    QString OneOf(const QStringList &texts)
    {
        return texts[Between(0, static_cast<int>(texts.size()) - 1)];
    }

private:
    std::mt19937 engine_;
};

QString BillText(Dice &dice)
{
    const int kind = dice.Between(1, 20);
    if (kind <= 10)
        return QString::number(dice.Between(1, 100'000));
    if (kind <= 12)
        return " \t" + QString::number(dice.Between(1, 5'000'000)) + "\r\n ";
    if (kind == 13)
        return dice.OneOf({"$", "0x", "X"}) + QString::number(dice.Between(1, 0xFFFFF), 16);
    if (kind == 14)
        return "-" + QString::number(dice.Between(1, 5'000'000));
    if (kind == 15)
        return dice.OneOf({"5000000", "5000001", "2147483647", "-2147483648", "2147483648",
                           "99999999999", "$FFFFFFFF", "$80000000", "0x100000000"});
    return dice.OneOf({"", "0", "abc", "1,000", "１０００", "12.5", "+", "$", "1 000", "-0"});
}

QString MultiplierText(Dice &dice)
{
    const int kind = dice.Between(1, 20);
    if (kind <= 16)
        return QString("%1.%2").arg(dice.Between(0, 19)).arg(dice.Between(0, 9));
    if (kind == 17)
        return dice.OneOf({"0.05", "20.0", ".5", "1e1", " 2.5 ", "+3", "0.", "1E-1"});
    if (kind == 18)
        return dice.OneOf({"20.1", "-0.5", "1e3", "1e400"});
    return dice.OneOf({"", "abc", "1,5", "--1", "inf", "nan", "$A", "２"});
}

QString HeadCountText(Dice &dice)
{
    const int kind = dice.Between(1, 20);
    if (kind <= 16)
        return QString::number(dice.Between(0, 10));
    if (kind == 17)
        return dice.OneOf({"100", "$A", "007", " 3", "0x0"});
    if (kind == 18)
        return dice.OneOf({"101", "-1", "2147483647"});
    return dice.OneOf({"", "3 ", "x", "3.0", "2147483648", "３"});
}

QString ContributionText(Dice &dice)
{
    const int kind = dice.Between(1, 10);
    if (kind <= 6)
        return QString::number(dice.Between(-1'000, 20'000));
    if (kind == 7)
        return dice.OneOf({"$BB8", "0", "5000000", "-2147483648"});
    if (kind == 8)
        return dice.OneOf({"5000001", "2147483647"});
    return dice.OneOf({"", "abc", " 100 ", "1,000"});
}

// A press, then what the main loop does before the next click: a window manager
// hands activation back to the main window once a dialog has closed (the offscreen
// platform has none, and Qt then piles up focus bookkeeping on the reopened
// dialog), and the loop paints.
void PressAndSettle()
{
    Press();
    QApplication::setActiveWindow(MainWindow());
    QCoreApplication::processEvents();
}

// The offscreen platform warns each time a message box is laid out; that says
// nothing about the program and would bury real warnings.
QtMessageHandler previousHandler = nullptr;

void DropPlatformNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

// The user edits part of the sheet between presses; the rest stays as it was.
void Scramble(Dice &dice)
{
    const QList<QComboBox *> &boxes = Rows().roles;
    const QList<QLineEdit *> &multipliers = Rows().multipliers;
    const QList<QLineEdit *> &headCounts = Rows().headCounts;

    if (dice.Chance(70))
        Control<QLineEdit>(MainWindow(), "YenEdit")->setText(BillText(dice));
    if (dice.Chance(15)) {
        // Nobody with both people and a weight: the division-by-zero display.
        for (QComboBox *box : boxes)
            Pick(box, 0);
        if (dice.Chance(50)) {
            const int row = dice.Between(1, 5);
            multipliers[row]->setText("0.05");
            headCounts[row]->setText("3");
        }
    } else {
        for (int row = 0; row < 6; ++row) {
            if (dice.Chance(30))
                Pick(boxes[row], dice.Between(0, boxes[row]->count() - 1));
            // Row 1's locked fields in contribution mode are left as its role set them.
            if (!multipliers[row]->isEnabled())
                continue;
            if (dice.Chance(10))
                multipliers[row]->setText(MultiplierText(dice));
            if (dice.Chance(15))
                headCounts[row]->setText(HeadCountText(dice));
        }
        if (dice.Chance(10))
            Pick(boxes[0], 1);
    }
    if (Control<QLineEdit>(MainWindow(), "Edit1")->isEnabled() && dice.Chance(60))
        Control<QLineEdit>(MainWindow(), "Edit1")->setText(ContributionText(dice));
    for (QCheckBox *check : Rows().excluded)
        check->setChecked(dice.Chance(12));
    Control<pocheta::RadioGroup>(MainWindow(), "ZanRadioGp")->setItemIndex(dice.Between(0, 4));
}

} // namespace

class TestSoak : public WindowFixture {
    Q_OBJECT

public:
    // The watchdog polls whenever a dialog's loop is idle, so a press with a
    // dialog costs no waiting.
    TestSoak() : WindowFixture({.watchdogMs = 0}) {}

private slots:
    void init();
    void cleanup();

    void manyPressesLeaveTheWindowWorking();
};

void TestSoak::init()
{
    previousHandler = qInstallMessageHandler(DropPlatformNoise);
    WindowFixture::init();
}

void TestSoak::cleanup()
{
    WindowFixture::cleanup();
    qInstallMessageHandler(previousHandler);
}

void TestSoak::manyPressesLeaveTheWindowWorking()
{
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));

    Dice dice(20240611);
    int calculated = 0;
    int reported = 0;
    int twoReports = 0;
    int divisionByZero = 0;
    qint64 warmResident = 0;
    QElapsedTimer clock;
    clock.start();

    for (int press = 1; press <= Presses; ++press) {
        Scramble(dice);
        const QStringList before = Results();
        watchdog()->records.clear();
        PressAndSettle();

        const auto &records = watchdog()->records;
        // PressAndSettle() fills the records through the watchdog's modal dialogs.
        // cppcheck-suppress knownConditionTrueFalse
        if (records.isEmpty()) {
            ++calculated;
            // The change is what is collected beyond the bill.
            const qint64 bill = Control<QLineEdit>(MainWindow(), "YenEdit")->text().toLongLong();
            const qint64 collected =
                Control<QLineEdit>(MainWindow(), "KeiYenEdit")->text().toLongLong();
            QVERIFY2(Control<QLineEdit>(MainWindow(), "NowZanEdit")->text().toLongLong() ==
                         collected - bill,
                     qPrintable(QString("press %1").arg(press)));
        } else {
            // A stopped press leaves every result and hint as it was.
            QVERIFY2(Results() == before, qPrintable(QString("press %1").arg(press)));
            if (records.first().objectName == QLatin1String("ExceptionBox")) {
                ++divisionByZero;
                QCOMPARE(records.size(), 1);
                QCOMPARE(records.first().lines, QStringList{"ゼロによる除算."});
            } else {
                ++reported;
                twoReports += records.size() == 2;
                QVERIFY(records.size() <= 2);
                for (const auto &record : records)
                    QCOMPARE(record.objectName, ErrorDialog()->objectName());
            }
        }
        QVERIFY(!ErrorDialog()->isVisible());
        QVERIFY(!QApplication::activeModalWidget());

        if (press == WarmUpPresses) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            warmResident = ResidentBytes();
        }
    }
    watchdog()->records.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 endResident = ResidentBytes();
    qInfo("%d presses in %lld ms: %d calculated, %d with error reports (%d with two), "
          "%d divisions by zero; resident %lld KiB after warm-up, %lld KiB at the end",
          Presses, static_cast<long long>(clock.elapsed()), calculated, reported, twoReports,
          divisionByZero, static_cast<long long>(warmResident / 1024),
          static_cast<long long>(endResident / 1024));

    // Every kind of press came up often enough to matter.
    QVERIFY(calculated > Presses / 5);
    QVERIFY(reported > Presses / 5);
    QVERIFY(twoReports > Presses / 200);
    QVERIFY(divisionByZero > Presses / 20);

    // The window still answers: the example every user meets first.
    Fill(WorkedExample());
    PressAndSettle();
    QVERIFY(watchdog()->records.isEmpty());
    QCOMPARE(Results().mid(0, 9), WorkedExampleAmounts());

#ifndef POCHETA_ASAN
    // Some growth is not a leak: Qt's caches, glyphs among them, still take in rare
    // texts, and the heap keeps some fragmentation; together about 60 KiB. A leak
    // of 20 bytes a press after the warm-up, or of 200 bytes a division by zero,
    // exceeds this.
    constexpr qint64 Slack = qint64{192} * 1024;
    QVERIFY2(
        endResident - warmResident <= Slack,
        qPrintable(
            QString("resident memory grew by %1 KiB").arg((endResident - warmResident) / 1024)));
#else
    // The sanitizer's quarantine keeps freed memory resident, so resident size says
    // nothing here; LeakSanitizer checks for leaks when the program ends.
    Q_UNUSED(warmResident);
#endif
}

POCHETA_GUI_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
