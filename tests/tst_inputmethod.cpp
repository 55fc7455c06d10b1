// Typing with a real Japanese input method: fcitx5 with mozc switched on, keys
// sent to the X server by xdotool, as a user's keyboard sends them. Run by
// scripts/check-9-input-wayland.sh on Xvfb with openbox, as an unprivileged
// user (mozc refuses root) with its own D-Bus session and fcitx5 in it.
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "forms/MainF.h"

#include <QClipboard>
#include <QProcess>
#include <QTest>

using namespace pocheta;
using namespace pocheta::test;

namespace {

constexpr int WaitMs = 10000;

// Runs a tool of the session and gives what it printed, trimmed.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WaitMs) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// What the user's keyboard sends: each argument a key (xdotool's names).
void Keys(const QStringList &keys)
{
    Run(QStringLiteral("xdotool"), QStringList{"key", "--delay", "60"} + keys);
}

// What the input method committed into a field, before the field's own handling.
class Commits : public QObject {
public:
    explicit Commits(QWidget *field) : QObject(field) { field->installEventFilter(this); }
    QString text;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            text += static_cast<QInputMethodEvent *>(event)->commitString();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestInputMethod : public WindowFixture {
    Q_OBJECT

public:
    TestInputMethod()
        : WindowFixture({.watchdogMs = 20,
                         .show = true,
                         .activate = true,
                         .waitActive = true,
                         .waitMs = WaitMs})
    {}

private slots:
    void initTestCase();

    void typed_data();
    void typed();
    void pressWithTypedNumbers();
    void pastedFullWidthIsReported();

private:
    // Gives `field` the focus as Tab would and switches the input method on there.
    bool TypeInto(QLineEdit *field);
};

void TestInputMethod::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QCOMPARE(qgetenv("QT_IM_MODULE"), QByteArray("fcitx"));
    QVERIFY2(!Run("fcitx5-remote", {}).startsWith("failed"), "fcitx5 is not running");
}

bool TestInputMethod::TypeInto(QLineEdit *field)
{
    field->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }, WaitMs))
        return false;
    // The input method acts on the field that has the focus once it has heard of it.
    return QTest::qWaitFor(
        [] {
            Run("fcitx5-remote", {"-o"});
            return Run("fcitx5-remote", {}) == "2" && Run("fcitx5-remote", {"-n"}) == "mozc";
        },
        WaitMs);
}

void TestInputMethod::typed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    // Enter confirms what mozc composed, which it commits in full-width digits.
    const QStringList enter{"Return"};
    QTest::newRow("bill") << "YenEdit" << QStringList{"1", "0", "0", "0", "0"} + enter
                          << "１００００"
                          << "10000";
    QTest::newRow("multiplier with a point")
        << "XEdit1" << QStringList{"2", "period", "5"} + enter << "２．５"
        << "2.5";
    QTest::newRow("head count") << "SumEdit2" << QStringList{"1", "2"} + enter << "１２"
                                << "12";
    QTest::newRow("contribution") << "Edit1" << QStringList{"3", "0", "0", "0"} + enter
                                  << "３０００"
                                  << "3000";
    // Every digit, in each kind of number field.
    QTest::newRow("bill, every digit")
        << "YenEdit" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"} + enter
        << "１２３４５６７８９０"
        << "1234567890";
    QTest::newRow("multiplier, every digit")
        << "XEdit4"
        << QStringList{"9", "8", "7", "6", "5", "period", "4", "3", "2", "1", "0"} + enter
        << "９８７６５．４３２１０"
        << "98765.43210";
    QTest::newRow("head count, every digit")
        << "SumEdit5" << QStringList{"0", "9", "8", "7", "6", "5", "4", "3", "2", "1"} + enter
        << "０９８７６５４３２１"
        << "0987654321";
    QTest::newRow("contribution, every digit")
        << "Edit1" << QStringList{"5", "6", "7", "8", "9", "0", "1", "2", "3", "4"} + enter
        << "５６７８９０１２３４"
        << "5678901234";
    // Before a digit the minus key composes the minus sign, which stays for the report to name.
    QTest::newRow("bill, minus sign left")
        << "YenEdit" << QStringList{"minus", "1"} + enter << "−１"
        << "−1";
    // A role name is typed with the input method and stays as it composed it.
    QTest::newRow("role box keeps the input method")
        << "CmbBox3" << QStringList{"o", "t", "o", "k", "o"} + enter << "おとこ"
        << "おとこ";
}

void TestInputMethod::typed()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    if (field == "Edit1")
        pocheta::test::Pick(Control<QComboBox>(MainWindow(), "CmbBox1"), 1);
    QLineEdit *edit = TextField(field);
    QVERIFY(edit);
    QVERIFY2(TypeInto(edit), "mozc did not switch on");
    // On the widget with the focus (a role box, not its field), installed last:
    // it sees each commit first, as mozc sent it.
    auto *commits = new Commits(QApplication::focusWidget());
    Keys(keys);
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), shown, WaitMs);
    QCOMPARE(commits->text, committed);
}

// The worked example, its numbers typed with mozc on; お勘定 pressed with the mouse.
void TestInputMethod::pressWithTypedNumbers()
{
    pocheta::test::Pick(Control<QComboBox>(MainWindow(), "CmbBox1"),
                        Control<QComboBox>(MainWindow(), "CmbBox1")->findText("部長さん"));
    QCOMPARE(Control<QComboBox>(MainWindow(), "CmbBox1")->currentText(), QString("部長さん"));
    const struct {
        QString role;
        QString field;
        QStringList keys;
        QString shown;
    } steps[] = {
        {"男の人", "SumEdit2", {"3", "Return"}, "3"},
        {"女の人", "SumEdit3", {"2", "Return"}, "2"},
        {{}, "YenEdit", {"1", "0", "0", "0", "0", "Return"}, "10000"},
    };
    for (int row = 2; row <= 3; ++row) {
        auto *box = MainWindow()->findChild<QComboBox *>(QStringLiteral("CmbBox%1").arg(row));
        pocheta::test::Pick(box, box->findText(steps[row - 2].role));
    }
    for (const auto &step : steps) {
        QLineEdit *edit = TextField(step.field);
        QVERIFY2(TypeInto(edit), "mozc did not switch on");
        Keys(step.keys);
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), step.shown, WaitMs);
    }
    const QPoint button =
        Control<QPushButton>(MainWindow(), "CalcBitBtn")
            ->mapToGlobal(Control<QPushButton>(MainWindow(), "CalcBitBtn")->rect().center());
    Run("xdotool",
        {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(Control<QLineEdit>(MainWindow(), "KeiYenEdit")->text(),
                              QString("10400"), WaitMs);
    QCOMPARE(watchdog()->records.size(), 0);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "Edit1")->text(), QString("4300"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "Edit2")->text(), QString("1500"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "Edit3")->text(), QString("800"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "ZeninEdit")->text(), QString("6"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "NowZanEdit")->text(), QString("400"));
}

// Pasting is not the input method: full-width digits stay and are reported.
void TestInputMethod::pastedFullWidthIsReported()
{
    QGuiApplication::clipboard()->setText("１００００");
    QVERIFY2(TypeInto(Control<QLineEdit>(MainWindow(), "YenEdit")), "mozc did not switch on");
    Keys({"ctrl+v"});
    QTRY_COMPARE_WITH_TIMEOUT(Control<QLineEdit>(MainWindow(), "YenEdit")->text(),
                              QString("１００００"), WaitMs);
    Press();
    QCOMPARE(watchdog()->records.size(), 1);
    QCOMPARE(watchdog()->records.first().lines.first(), QString("お会計に金額が入っていません"));
}

POCHETA_GUI_TEST_MAIN(TestInputMethod)
#include "tst_inputmethod.moc"
