#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "WindowFixture.h"

#include "forms/MainF.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

const QString Untouched = QStringLiteral("what the clipboard held before");

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// How a context menu is asked for, and how the action is then chosen in it.
enum class Ask { RightClick, MenuKey, ShiftF10 };

// On an X server (scripts/check-8-copy.sh) the clicks and keys come through X
// input, as a user's do, so that the platform's own handling of them is tested.
bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool XInput(Ask ask, QPoint global)
{
    QStringList command;
    switch (ask) {
    case Ask::RightClick:
        command = {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()),
                   "click",     "3"};
        break;
    case Ask::MenuKey:
        command = {"key", "Menu"};
        break;
    case Ask::ShiftF10:
        command = {"key", "shift+F10"};
        break;
    }
    return QProcess::execute(QStringLiteral("xdotool"), command) == 0;
}

// Watches for the context menu a test opens, records what it offers and
// chooses CopyResults in it as the user would (a click after a right-click,
// the access key after a key), or closes it when it does not offer that.
class MenuWatch {
public:
    explicit MenuWatch(bool byKey)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, byKey] { Poll(byKey); });
        timer_.start(5);
    }

    bool opened = false;
    QList<QAction *> offered;

private:
    void Poll(bool byKey)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        opened = true;
        offered = menu->actions();
        auto *copy = Control<QAction>(MainWindow(), "CopyResults");
        if (!offered.contains(copy) || !copy->isEnabled())
            menu->close();
        else if (byKey)
            QTest::keyClick(menu, Qt::Key_C);
        else
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
        // Whatever happened, nothing may stay open to wait for a user.
        if (menu->isVisible())
            menu->close();
    }

    QTimer timer_;
};

} // namespace

class TestCopy : public WindowFixture {
    Q_OBJECT

public:
    TestCopy() : WindowFixture({.watchdogMs = 5}) {}

private slots:
    void init();

    void copiesTheSettlement_data();
    void copiesTheSettlement();
    void keepsTheLastSuccess_data();
    void keepsTheLastSuccess();
    void contextMenus_data();
    void contextMenus();
    void fieldsKeepTheirOwnCopy();
};

void TestCopy::init()
{
    WindowFixture::init();
    QGuiApplication::clipboard()->setText(Untouched);
}

void TestCopy::copiesTheSettlement_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("text");

    QTest::newRow("worked example") << WorkedExample() << WorkedExampleShareText();

    // Row 1's people are the contribution's giver, who is in no head count.
    QTest::newRow("contribution typed with a leading zero")
        << Sheet{"10000",
                 {Row{.role = 1}, Row{.role = 13, .headCount = "3"},
                  Row{.role = 14, .headCount = "2"}},
                 "03000",
                 1}
        << QStringLiteral("お会計 10000円（百円単位）\n"
                          "男の人 1800円 × 3人\n"
                          "女の人 900円 × 2人\n"
                          "カンパ 3000円\n"
                          "合計 5人 10200円\n"
                          "今回の残金 200円");

    // 担当さん is left out of the ten-yen top-up; 男の人 has no multiplier and
    // 女の人 nobody, so neither is in use. The bill as written back.
    QTest::newRow("excluded row, top-up, rows not in use")
        << Sheet{" 001000 ",
                 {Row{.role = 2}, Row{.role = 16, .headCount = "2"},
                  Row{.role = 7, .excluded = true},
                  Row{.role = 13, .headCount = "2", .multiplier = "0.0"},
                  Row{.role = 14, .headCount = "0"}},
                 {},
                 0}
        << QStringLiteral("お会計 1000円（十円単位）\n"
                          "会長さん 820円 × 1人\n"
                          "こども 60円 × 2人\n"
                          "担当さん 80円 × 1人\n"
                          "合計 4人 1020円\n"
                          "今回の残金 20円");

    // The last row is as much a row as the first: its role and numbers in place.
    QTest::newRow("all six rows in use, a role in row 6")
        << Sheet{"12000",
                 {Row{.role = 5}, Row{.role = 5}, Row{.role = 13, .headCount = "3"},
                  Row{.role = 14, .headCount = "2"}, Row{.role = 16, .headCount = "2"},
                  Row{.role = 12}},
                 {},
                 1}
        << QStringLiteral("お会計 12000円（百円単位）\n"
                          "部長さん 3400円 × 1人\n"
                          "課長さん 2300円 × 1人\n"
                          "男の人 1200円 × 3人\n"
                          "女の人 600円 × 2人\n"
                          "こども 600円 × 2人\n"
                          "今月はつらい人 900円 × 1人\n"
                          "合計 10人 12600円\n"
                          "今回の残金 600円");

    QTest::newRow("typed role text, 500-yen unit")
        << Sheet{"7000",
                 {Row{.typedRole = "幹事の田中さん", .headCount = "2", .multiplier = "1.5"},
                  Row{.role = 13, .headCount = "2"}},
                 {},
                 2}
        << QStringLiteral("お会計 7000円（五百円単位）\n"
                          "幹事の田中さん 2500円 × 2人\n"
                          "男の人 1500円 × 2人\n"
                          "合計 4人 8000円\n"
                          "今回の残金 1000円");
}

void TestCopy::copiesTheSettlement()
{
    QFETCH(Sheet, sheet);
    QFETCH(QString, text);

    QVERIFY(!Control<QAction>(MainWindow(), "CopyResults")->isEnabled());
    Fill(sheet);
    Press();
    QVERIFY2(watchdog()->records.isEmpty(), "the sheet settles without a report");
    QVERIFY(Control<QAction>(MainWindow(), "CopyResults")->isEnabled());
    QCOMPARE(Clipboard(), Untouched);
    Control<QAction>(MainWindow(), "CopyResults")->trigger();
    // Line by line, so that a failure names the line that differs.
    QCOMPARE(Clipboard().split('\n'), text.split('\n'));
}

// A press that stops leaves the action and the text of the last success; so
// does anything the user changes before pressing again.
void TestCopy::keepsTheLastSuccess_data()
{
    QTest::addColumn<bool>("successFirst");
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<bool>("press");
    QTest::addColumn<QStringList>("shown"); // object names of the modal windows, in order

    const Sheet start{"0", {}, {}, 1};
    const Sheet nobody{"100", {Row{.role = 0}, Row{.role = 0}, Row{.role = 0}}, {}, 1};
    const Sheet contributionTooLarge{"10000", {Row{.role = 1}, Row{.role = 13}}, "5000001", 1};
    const QStringList report{"TErrDlg"};
    const QStringList exception{"ExceptionBox"};
    QTest::newRow("report before any success") << false << start << true << report;
    QTest::newRow("division by zero before any success") << false << nobody << true << exception;
    QTest::newRow("report after a success") << true << Sheet{"1,000", {}, {}, 1} << true << report;
    QTest::newRow("two reports after a success")
        << true << contributionTooLarge << true << QStringList{"TErrDlg", "TErrDlg"};
    QTest::newRow("division by zero after a success") << true << nobody << true << exception;
    QTest::newRow("roles, bill and rounding changed without a press")
        << true
        << Sheet{"20000",
                 {Row{.role = 2}, Row{.role = 16, .headCount = "5"}, Row{.typedRole = "幹事"}},
                 {},
                 4}
        << false << QStringList{};
}

void TestCopy::keepsTheLastSuccess()
{
    QFETCH(bool, successFirst);
    QFETCH(Sheet, sheet);
    QFETCH(bool, press);
    QFETCH(QStringList, shown);

    if (successFirst) {
        Fill(WorkedExample());
        Press();
        QVERIFY(watchdog()->records.isEmpty());
    }
    Fill(sheet);
    if (press)
        Press();

    QStringList names;
    for (const auto &record : watchdog()->records)
        names << record.objectName;
    QCOMPARE(names, shown);
    QCOMPARE(Control<QAction>(MainWindow(), "CopyResults")->isEnabled(), successFirst);
    Control<QAction>(MainWindow(), "CopyResults")->trigger();
    QCOMPARE(Clipboard(), successFirst ? WorkedExampleShareText() : Untouched);
}

void TestCopy::contextMenus_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("offersCopy");

    QTest::newRow("right-click on a locked payment field")
        << "Edit3" << Ask::RightClick << true << true;
    QTest::newRow("right-click on the payment heading")
        << "Label8" << Ask::RightClick << true << true;
    QTest::newRow("right-click on the locked total collected")
        << "KeiYenEdit" << Ask::RightClick << true << true;
    QTest::newRow("right-click on the change caption")
        << "ZanLabel" << Ask::RightClick << true << true;
    QTest::newRow("right-click on the calculate button")
        << "CalcBitBtn" << Ask::RightClick << true << true;
    QTest::newRow("menu key on the focused button") << "CalcBitBtn" << Ask::MenuKey << true << true;
    QTest::newRow("Shift+F10 on the focused button")
        << "CalcBitBtn" << Ask::ShiftF10 << true << true;
    QTest::newRow("right-click on the bill field gives its own editing menu")
        << "YenEdit" << Ask::RightClick << true << false;
    QTest::newRow("right-click on the member heading gives nothing")
        << "Label5" << Ask::RightClick << false << false;
    QTest::newRow("Shift+F10 on the bill field gives nothing")
        << "YenEdit" << Ask::ShiftF10 << false << false;
}

void TestCopy::contextMenus()
{
    QFETCH(QString, target);
    QFETCH(Ask, ask);
    QFETCH(bool, opens);
    QFETCH(bool, offersCopy);

    Fill(WorkedExample());
    Press();
    MainWindow()->show();
    MainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainWindow()));
    auto *widget = MainWindow()->findChild<QWidget *>(target);
    QVERIFY(widget);
    QWindow *window = MainWindow()->windowHandle();

    MenuWatch watch(ask != Ask::RightClick);
    if (OnX11()) {
        if (ask != Ask::RightClick)
            widget->setFocus();
        QVERIFY2(XInput(ask, widget->mapToGlobal(widget->rect().center())), "xdotool runs");
        // X delivers the input later; a menu that is not going to open gets
        // the time it would need.
        if (!opens)
            QTest::qWait(500);
    } else {
        switch (ask) {
        case Ask::RightClick:
            QTest::mouseClick(window, Qt::RightButton, {},
                              widget->mapTo(MainWindow(), widget->rect().center()));
            break;
        case Ask::MenuKey: {
            // What the X11 platform sends the window for the menu key.
            widget->setFocus();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
            QCoreApplication::sendEvent(window, &event);
            break;
        }
        case Ask::ShiftF10:
            widget->setFocus();
            QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
            break;
        }
    }

    // Offscreen the menu has already run its own loop inside the event that
    // asked for it; X input arrives later, so the watch is waited for.
    if (opens)
        QTRY_VERIFY2_WITH_TIMEOUT(watch.opened, "the context menu opens", 2000);
    QCOMPARE(watch.opened, opens);
    QTRY_VERIFY2_WITH_TIMEOUT(!QApplication::activePopupWidget(), "the menu is closed", 2000);
    QCOMPARE(watch.offered.contains(Control<QAction>(MainWindow(), "CopyResults")), offersCopy);
    QCOMPARE(Clipboard(), offersCopy ? WorkedExampleShareText() : Untouched);
}

// The action has no key of its own and no place on the menu bar, so a field's
// Ctrl+C copies the field.
void TestCopy::fieldsKeepTheirOwnCopy()
{
    Fill(WorkedExample());
    Press();
    MainWindow()->show();
    MainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainWindow()));

    Control<QLineEdit>(MainWindow(), "YenEdit")->setFocus();
    Control<QLineEdit>(MainWindow(), "YenEdit")->selectAll();
    QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("10000"));

    for (QAction *menu : Control<QMenuBar>(MainWindow(), "MainMenu1")->actions()) {
        QVERIFY(menu != Control<QAction>(MainWindow(), "CopyResults"));
        if (menu->menu())
            QVERIFY(
                !menu->menu()->actions().contains(Control<QAction>(MainWindow(), "CopyResults")));
    }
}

POCHETA_GUI_TEST_MAIN(TestCopy)
#include "tst_copy.moc"
