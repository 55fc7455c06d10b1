// The windows as a desktop user meets them: focus, keys, selection, the role
// lists, placement and the exception box. ctest runs it under the offscreen
// platform; scripts/check-5-desktop.sh runs it again on an X server with a
// window manager (POCHETA_WINDOW_MANAGER names it), where the frame rows run too.
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "desktop/Placement.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

constexpr char NeedsWindowManager[] =
    "needs a window manager's frame: scripts/check-5-desktop.sh runs this on openbox";

constexpr int WindowManagerMs = 5000;

// How far the frame's centre stands from the centre of the screen's usable area.
int OffCentre(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect avail = window->screen()->availableGeometry();
    return (frame.center() - avail.center()).manhattanLength();
}

// How far the frame's centre stands from the centre of `screen`'s usable area.
int OffCentreOn(const QWidget *window, const QScreen *screen)
{
    return (window->frameGeometry().center() - screen->availableGeometry().center())
        .manhattanLength();
}

template <typename T = QWidget> T *Control(const QString &name)
{
    T *control = MainWindow()->findChild<T *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

QStringList Shown(const QList<pocheta::test::ModalRecord> &records)
{
    QStringList shown;
    for (const auto &record : records)
        shown << record.objectName;
    return shown;
}

// Counts the events of one type that reach an object.
class EventCount : public QObject {
public:
    EventCount(QObject *target, QEvent::Type type) : type_(type)
    {
        target->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Gives `widget` the keyboard focus as Tab would, and waits until it has it.
bool FocusByKeyboard(QWidget *widget)
{
    if (!widget->isActiveWindow())
        widget->activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); }, WindowManagerMs);
}

} // namespace

class TestDesktop : public WindowFixture {
    Q_OBJECT

public:
    // The watchdog is slow enough for a window manager to frame a dialog
    // before it is closed; the main window shows as start-up shows it.
    TestDesktop()
        : WindowFixture({.watchdogMs = 20,
                         .centre = true,
                         .show = true,
                         .activate = true,
                         .waitActive = true,
                         .waitMs = WindowManagerMs})
    {}

private slots:
    void initTestCase();
    void init();

    void billSelectedAtStart();
    void fieldSelectsOnFocus_data();
    void fieldSelectsOnFocus();
    void onlyKeyboardFocusSelects_data();
    void onlyKeyboardFocusSelects();
    void programFocusSelects_data();
    void programFocusSelects();
    void returningWindowKeepsTheSelection();
    void roleBoxMenuKeepsTheCaret();
    void keysOnButtons_data();
    void keysOnButtons();
    void focusAfterDialogs_data();
    void focusAfterDialogs();
    void roleListShowsEveryRole_data();
    void roleListShowsEveryRole();
    void pickedRoleShowsItsStart();
    void sameRolePickedAgainRewrites_data();
    void sameRolePickedAgainRewrites();
    void menuSeparatorIsALine();
    void numberFieldsAskForHalfWidth_data();
    void numberFieldsAskForHalfWidth();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void pastedFullWidthKeepsItsReport();
    void noLengthLimit_data();
    void noLengthLimit();
    void centredWithItsFrame_data();
    void centredWithItsFrame();
    void dialogsOnTheMainWindowsScreen_data();
    void dialogsOnTheMainWindowsScreen();
    void exceptionBoxShowsItsCaption();

private:
    // What a test saw of a modal window while it was shown.
    struct Seen {
        QMargins margins;
        int offCentre = -1;
        QString screen;
        int width = 0;
        QString title;
        QFont font;
    };

    bool windowManager_ = false;
    Seen seen_;
};

void TestDesktop::initTestCase()
{
    windowManager_ = qEnvironmentVariableIsSet("POCHETA_WINDOW_MANAGER");
    if (windowManager_)
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestDesktop::init()
{
    seen_ = {};
    WindowFixture::init();
}

// Typing a bill straight away replaces the "0" instead of giving "010000".
void TestDesktop::billSelectedAtStart()
{
    QTRY_VERIFY_WITH_TIMEOUT(Control<QLineEdit>(MainWindow(), "YenEdit")->hasFocus(),
                             WindowManagerMs);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->selectedText(), QString("0"));
    QTest::keyClicks(Control<QLineEdit>(MainWindow(), "YenEdit"), "10000");
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), QString("10000"));
}

void TestDesktop::fieldSelectsOnFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("selected");

    QTest::newRow("Tab from the bill into row 1's role")
        << "YenEdit" << int(Qt::Key_Tab) << 0 << "CmbBox1"
        << "(指定なし）";
    QTest::newRow("Tab from row 6's role into the first multiplier")
        << "CmbBox6" << int(Qt::Key_Tab) << 0 << "XEdit1"
        << "0.0";
    QTest::newRow("Tab from the last multiplier into the first head count")
        << "XEdit6" << int(Qt::Key_Tab) << 0 << "SumEdit1"
        << "0";
    QTest::newRow("Shift+Tab back from row 1's role into the bill")
        << "CmbBox1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "YenEdit"
        << "0";
}

void TestDesktop::fieldSelectsOnFocus()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QFETCH(QString, selected);

    // Each field holds a caret without a selection before the focus moves in.
    for (QLineEdit *edit : MainWindow()->findChildren<QLineEdit *>())
        edit->deselect();
    QVERIFY(FocusByKeyboard(Control(from)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *target = Control(to);
    auto *edit = qobject_cast<QLineEdit *>(target);
    if (auto *box = qobject_cast<QComboBox *>(target))
        edit = box->lineEdit();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), WindowManagerMs);
    QCOMPARE(edit->selectedText(), selected);
}

void TestDesktop::onlyKeyboardFocusSelects_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button"); // Qt::NoButton: the focus comes from the keyboard
    QTest::addColumn<bool>("selects");
    QTest::addColumn<int>("cursor");

    // The field shows its text with the caret at the start and has no focus;
    // a click lands at the end of the text. A left click moves the caret there,
    // a right click leaves it and opens the field's own menu.
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    QTest::newRow("keyboard focus into a multiplier selects its text")
        << "XEdit3"
        << "12.5" << int(Qt::NoButton) << true << 4;
    QTest::newRow("left click into a multiplier places the caret") << "XEdit3"
                                                                   << "12.5" << left << false << 4;
    QTest::newRow("right click into a multiplier selects nothing") << "XEdit3"
                                                                   << "12.5" << right << false << 0;
    QTest::newRow("left click into a role box's text places the caret")
        << "CmbBox2"
        << "男の人" << left << false << 3;
    QTest::newRow("right click into a role box's text selects nothing")
        << "CmbBox2"
        << "男の人" << right << false << 0;
}

void TestDesktop::onlyKeyboardFocusSelects()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(bool, selects);
    QFETCH(int, cursor);

    QWidget *control = Control(field);
    QLineEdit *edit = TextField(field);
    edit->setText(text);
    edit->setCursorPosition(0);
    QTRY_VERIFY_WITH_TIMEOUT(Control<QLineEdit>("YenEdit")->hasFocus(), WindowManagerMs);

    const EventCount menuRequests(edit, QEvent::ContextMenu);
    if (button == Qt::NoButton) {
        QVERIFY(FocusByKeyboard(edit));
    } else {
        const QPoint end(edit->width() - 4, edit->height() / 2);
        QTest::mouseClick(MainWindow()->windowHandle(), Qt::MouseButton(button), {},
                          edit->mapTo(MainWindow(), end));
    }
    // The window's focus moves into the field; a right click asks the field
    // for its menu, which Escape closes unless the window manager has already.
    QTRY_COMPARE_WITH_TIMEOUT(MainWindow()->focusWidget(), control, WindowManagerMs);
    QTRY_COMPARE_WITH_TIMEOUT(menuRequests.count, button == Qt::RightButton ? 1 : 0,
                              WindowManagerMs);
    if (QWidget *menu = QApplication::activePopupWidget())
        QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(edit->selectedText(), selects ? text : QString());
    QCOMPARE(edit->cursorPosition(), cursor);
}

void TestDesktop::programFocusSelects_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // The toolkit selects by itself only when Tab or a shortcut brings the focus.
    QTest::newRow("a multiplier") << "XEdit3"
                                  << "12.5";
    QTest::newRow("a role box") << "CmbBox2"
                                << "男の人";
}

// The program moving the focus into a field selects its text, as Tab does.
void TestDesktop::programFocusSelects()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    QWidget *control = Control(field);
    QLineEdit *edit = TextField(field);
    edit->setText(text);
    edit->setCursorPosition(0);
    control->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(MainWindow()->focusWidget(), control, WindowManagerMs);
    QCOMPARE(edit->selectedText(), text);
}

// The main window coming back after a dialog leaves the focused field's
// selection as the user left it: typing goes on where the caret stood.
void TestDesktop::returningWindowKeepsTheSelection()
{
    auto *bill = Control<QLineEdit>(MainWindow(), "YenEdit");
    bill->setText("10000");
    QVERIFY(FocusByKeyboard(bill));
    bill->setCursorPosition(2);
    QVERIFY(!bill->hasSelectedText());
    OpenDialog("TAboutBox");
    QCOMPARE(Shown(watchdog()->records), QStringList{"TAboutBox"});
    QTRY_VERIFY_WITH_TIMEOUT(MainWindow()->isActiveWindow(), WindowManagerMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), bill, WindowManagerMs);
    QCOMPARE(bill->selectedText(), QString());
    QCOMPARE(bill->cursorPosition(), 2);
}

// A context menu over a role box's text leaves its caret where the user put
// it, so that a paste lands there.
void TestDesktop::roleBoxMenuKeepsTheCaret()
{
    auto *box = Control<QComboBox>(MainWindow(), "CmbBox2");
    QVERIFY(FocusByKeyboard(box));
    box->lineEdit()->setText("男の人たち");
    box->lineEdit()->setCursorPosition(2);
    const QPoint start(4, box->lineEdit()->height() / 2);
    QTest::mouseClick(MainWindow()->windowHandle(), Qt::RightButton, {},
                      box->lineEdit()->mapTo(MainWindow(), start));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), WindowManagerMs);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), WindowManagerMs);
    QCOMPARE(box->lineEdit()->cursorPosition(), 2);
}

void TestDesktop::keysOnButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("shown");

    // The bill is 0 at start: a press shows report 2.
    const QStringList report{"TErrDlg"};
    QTest::newRow("Enter on the focused お勘定 presses it")
        << "CalcBitBtn" << int(Qt::Key_Return) << 0 << report;
    QTest::newRow("keypad Enter on the focused お勘定 presses it")
        << "CalcBitBtn" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << report;
    QTest::newRow("Space on the focused お勘定 presses it")
        << "CalcBitBtn" << int(Qt::Key_Space) << 0 << report;
    QTest::newRow("Ctrl+Enter on お勘定 does nothing")
        << "CalcBitBtn" << int(Qt::Key_Return) << int(Qt::ControlModifier) << QStringList{};
    QTest::newRow("Enter in the bill does nothing")
        << "YenEdit" << int(Qt::Key_Return) << 0 << QStringList{};
    QTest::newRow("Enter in a multiplier does nothing")
        << "XEdit2" << int(Qt::Key_Return) << 0 << QStringList{};
    QTest::newRow("Enter in a role box does nothing")
        << "CmbBox3" << int(Qt::Key_Return) << 0 << QStringList{};
    QTest::newRow("Enter on a check box does nothing")
        << "CheckBox1" << int(Qt::Key_Return) << 0 << QStringList{};
}

void TestDesktop::keysOnButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, shown);

    QVERIFY(FocusByKeyboard(Control(focus)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Shown(watchdog()->records), shown);
    QCOMPARE(Control<QCheckBox>(MainWindow(), "CheckBox1")->isChecked(), false);
}

void TestDesktop::focusAfterDialogs_data()
{
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("aboutFromMenu");
    QTest::addColumn<QString>("shown");

    QTest::newRow("error report: back on お勘定") << "0"
                                                  << "CalcBitBtn" << false << "TErrDlg";
    QTest::newRow("division by zero box: back on お勘定")
        << "10000"
        << "CalcBitBtn" << false << "ExceptionBox";
    QTest::newRow("About box from the menu: back in the bill") << "0"
                                                               << "YenEdit" << true << "TAboutBox";
}

void TestDesktop::focusAfterDialogs()
{
    QFETCH(QString, bill);
    QFETCH(QString, focus);
    QFETCH(bool, aboutFromMenu);
    QFETCH(QString, shown);

    Control<QLineEdit>(MainWindow(), "YenEdit")->setText(bill);
    QWidget *focused = Control(focus);
    QVERIFY(FocusByKeyboard(focused));
    if (aboutFromMenu) {
        QTest::keyClick(MainWindow(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(Control<QMenu>(MainWindow(), "Help1")->isVisible(),
                                 WindowManagerMs);
        QTest::keyClick(Control<QMenu>(MainWindow(), "Help1"), Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(watchdog()->records.size(), 1, WindowManagerMs);
    } else {
        QTest::keyClick(focused, Qt::Key_Space);
    }
    QCOMPARE(Shown(watchdog()->records), QStringList{shown});
    QTRY_VERIFY2_WITH_TIMEOUT(MainWindow()->isActiveWindow(), "the main window is not active again",
                              WindowManagerMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focused, WindowManagerMs);
}

void TestDesktop::roleListShowsEveryRole_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("row 1, with the contribution entry") << "CmbBox1";
    QTest::newRow("row 4") << "CmbBox4";
}

// いばってるえらい人 and いばってないえらい人 differ in their middle: the open
// list shows every role whole, while the box keeps its size.
void TestDesktop::roleListShowsEveryRole()
{
    QFETCH(QString, box);
    auto *combo = Control<QComboBox>(box);
    const QSize boxSize = combo->size();
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), WindowManagerMs);
    const QRect viewport = view->viewport()->rect();
    const QFontMetrics metrics(view->font());
    for (int i = 0; i < combo->count(); ++i) {
        const QModelIndex index = view->model()->index(i, 0);
        view->scrollTo(index);
        const QRect item = view->visualRect(index);
        const QString text = combo->itemText(i);
        QVERIFY2(item.left() >= viewport.left() && item.right() <= viewport.right(),
                 qPrintable(text + " stands outside the list"));
        QVERIFY2(item.width() >= metrics.horizontalAdvance(text) + 2,
                 qPrintable(QString("%1 needs %2 pixels, its line has %3")
                                .arg(text)
                                .arg(metrics.horizontalAdvance(text))
                                .arg(item.width())));
    }
    // The list stands on the screen, not cut by its edge.
    const QRect onScreen(view->mapToGlobal(QPoint()), view->size());
    QVERIFY(combo->screen()->geometry().contains(onScreen));
    combo->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), WindowManagerMs);
    QCOMPARE(combo->size(), boxSize);
}

void TestDesktop::pickedRoleShowsItsStart()
{
    auto *box = Control<QComboBox>(MainWindow(), "CmbBox2");
    const QString role = "いばってないえらい人";
    const int index = box->findText(role);
    QVERIFY(index > 0);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), WindowManagerMs);
    view->scrollTo(view->model()->index(index, 0));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), WindowManagerMs);
    QCOMPARE(box->currentText(), role);
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit2")->text(), QString("10.0"));
    QTRY_COMPARE_WITH_TIMEOUT(box->lineEdit()->cursorPosition(), 0, WindowManagerMs);

    // The caret at the end of the text, then the focus leaves by Tab.
    QVERIFY(FocusByKeyboard(box));
    box->lineEdit()->end(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!box->lineEdit()->hasFocus(), WindowManagerMs);
    QCOMPARE(box->lineEdit()->cursorPosition(), 0);
}

void TestDesktop::sameRolePickedAgainRewrites_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("clicked in the open list") << false;
    QTest::newRow("Enter in the open list") << true;
}

// Picking the role a row already has writes its preset again, as any pick does.
void TestDesktop::sameRolePickedAgainRewrites()
{
    QFETCH(bool, byKeyboard);
    auto *box = Control<QComboBox>(MainWindow(), "CmbBox2");
    auto *multiplier = Control<QLineEdit>(MainWindow(), "XEdit2");
    auto *headCount = Control<QLineEdit>(MainWindow(), "SumEdit2");
    const int index = box->findText("女の人");
    QVERIFY(index > 0);
    Pick(box, index);
    multiplier->setText("0.7");
    headCount->setText("3");
    Control<QLineEdit>(MainWindow(), "Edit2")->setText("800");

    QVERIFY(FocusByKeyboard(box));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), WindowManagerMs);
    QCOMPARE(view->currentIndex().row(), index);
    if (byKeyboard) {
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        view->scrollTo(view->currentIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->currentIndex()).center());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), WindowManagerMs);
    QCOMPARE(box->currentText(), QString("女の人"));
    QCOMPARE(multiplier->text(), QString("0.5"));
    QCOMPARE(headCount->text(), QString("1"));
    QCOMPARE(Control<QLineEdit>(MainWindow(), "Edit2")->text(), QString("0"));
}

// A separator drawn with its caption is as high as a menu item.
void TestDesktop::menuSeparatorIsALine()
{
    auto *menu = Control<QMenu>(MainWindow(), "Help1");
    menu->popup(MainWindow()->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), WindowManagerMs);
    const int separator = menu->actionGeometry(Control<QAction>(MainWindow(), "N1")).height();
    const int item = menu->actionGeometry(Control<QAction>(MainWindow(), "About1")).height();
    menu->hide();
    QVERIFY2(separator * 2 < item,
             qPrintable(QString("separator %1 pixels high, an item %2").arg(separator).arg(item)));
}

void TestDesktop::numberFieldsAskForHalfWidth_data()
{
    QTest::addColumn<QString>("field");
    for (const char *name : {"YenEdit", "XEdit1", "XEdit6", "SumEdit1", "SumEdit6", "Edit1"})
        QTest::newRow(name) << name;
}

// What an input method reads from a field: it switches to half-width numbers.
void TestDesktop::numberFieldsAskForHalfWidth()
{
    QFETCH(QString, field);
    auto *edit = Control<QLineEdit>(field);
    const auto hints = Qt::InputMethodHints(edit->inputMethodQuery(Qt::ImHints).toInt());
    QVERIFY(hints.testFlag(Qt::ImhPreferNumbers));
    QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
    QVERIFY(edit->testAttribute(Qt::WA_InputMethodEnabled));
}

void TestDesktop::inputMethodCommits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");
    // As a Japanese input method left in full-width mode commits them.
    QTest::newRow("bill") << "YenEdit"
                          << "１００００"
                          << "10000";
    QTest::newRow("multiplier, full-width point") << "XEdit1"
                                                  << "２．５"
                                                  << "2.5";
    QTest::newRow("multiplier, half-width already") << "XEdit6"
                                                    << "0.5"
                                                    << "0.5";
    QTest::newRow("head count") << "SumEdit2"
                                << "３"
                                << "3";
    QTest::newRow("head count, a point is no digit") << "SumEdit6"
                                                     << "３．"
                                                     << "3．";
    QTest::newRow("contribution") << "Edit1"
                                  << "３０００"
                                  << "3000";
    QTest::newRow("bill, full-width sign left for its report") << "YenEdit"
                                                               << "－１"
                                                               << "－1";
    // Role names are typed with the input method: nothing of it is narrowed.
    QTest::newRow("role box") << "CmbBox3"
                              << "男の人１"
                              << "男の人１";

    // Every number field, every digit; the point in the multipliers only. Every other
    // full-width character stays as typed, for the report to name it: letters, the
    // long-vowel mark, signs, and the neighbours of ０ and ９ (／ and ：).
    const QString digits = QStringLiteral("０１２３４５６７８９");
    const QString others = QStringLiteral("Ａａー＋－／：");
    QStringList fields{"YenEdit", "Edit1"};
    for (int row = 1; row <= 6; ++row)
        fields << QStringLiteral("XEdit%1").arg(row) << QStringLiteral("SumEdit%1").arg(row);
    for (const QString &name : fields) {
        const bool decimal = name.startsWith("XEdit");
        const QByteArray row = name.toLatin1();
        QTest::addRow("%s: every digit", row.constData())
            << name << digits + "．" << (decimal ? "0123456789." : "0123456789．");
        QTest::addRow("%s: other full-width characters stay", row.constData())
            << name << others + "１" << others + "1";
    }
}

void TestDesktop::inputMethodCommits()
{
    QFETCH(QString, field);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    if (field == "Edit1") {
        Pick(Control<QComboBox>(MainWindow(), "CmbBox1"), 1);
        QVERIFY(Control<QLineEdit>(MainWindow(), "Edit1")->isEnabled());
    }
    QLineEdit *edit = TextField(field);
    QVERIFY(edit);
    edit->selectAll();
    // Composed first, then committed, as the input method does it.
    QInputMethodEvent compose(committed, {});
    QApplication::sendEvent(edit, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), shown);
}

// Pasted text is read by the rules of typed text: full-width digits are reported.
void TestDesktop::pastedFullWidthKeepsItsReport()
{
    auto *bill = Control<QLineEdit>(MainWindow(), "YenEdit");
    QGuiApplication::clipboard()->setText("１００００");
    bill->selectAll();
    bill->paste();
    QCOMPARE(bill->text(), QString("１００００"));
    Press();
    QCOMPARE(watchdog()->records.size(), 1);
    QCOMPARE(watchdog()->records.first().lines.first(), QString("お会計に金額が入っていません"));
}

void TestDesktop::noLengthLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("bill") << "YenEdit";
    QTest::newRow("multiplier") << "XEdit2";
    QTest::newRow("head count") << "SumEdit3";
    QTest::newRow("role box") << "CmbBox4";
}

void TestDesktop::noLengthLimit()
{
    QFETCH(QString, field);
    QLineEdit *edit = TextField(field);
    const QString text = QString(39996, QChar('0')) + "1000";
    edit->setText(text);
    QCOMPARE(edit->text().size(), text.size());
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_5);
    QCOMPARE(edit->text().size(), text.size() + 1);
}

void TestDesktop::centredWithItsFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "TMainForm";
    QTest::newRow("error dialog") << "TErrDlg";
    QTest::newRow("About box") << "TAboutBox";
    QTest::newRow("QR code") << "TQrCodeDlg";
}

void TestDesktop::centredWithItsFrame()
{
    if (!windowManager_)
        QSKIP(NeedsWindowManager);
    QFETCH(QString, window);
    if (window == "TMainForm") {
        QTRY_VERIFY2_WITH_TIMEOUT(!FrameMargins(MainWindow()).isNull(), "no frame",
                                  WindowManagerMs);
        QTRY_VERIFY_WITH_TIMEOUT(OffCentre(MainWindow()) <= 1, WindowManagerMs);
        return;
    }
    watchdog()->inspect = [this](QWidget *dialog) {
        [[maybe_unused]] const bool settled = QTest::qWaitFor(
            [this, dialog] {
                seen_.margins = FrameMargins(dialog);
                seen_.offCentre = OffCentre(dialog);
                return !seen_.margins.isNull() && seen_.offCentre <= 1;
            },
            WindowManagerMs);
    };
    OpenDialog(window);
    QCOMPARE(Shown(watchdog()->records), QStringList{window});
    QVERIFY2(!seen_.margins.isNull(), "no frame");
    QVERIFY2(seen_.offCentre <= 1,
             qPrintable(QString("%1 pixels off the centre").arg(seen_.offCentre)));
}

void TestDesktop::dialogsOnTheMainWindowsScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("error dialog") << "TErrDlg";
    QTest::newRow("About box") << "TAboutBox";
    QTest::newRow("QR code") << "TQrCodeDlg";
}

// With two monitors side by side, a dialog opens centred on the one the main
// window stands on, not over the window nor on the first monitor.
void TestDesktop::dialogsOnTheMainWindowsScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP(
            "needs two monitors: tst_desktop_two_screens and scripts/check-5-desktop.sh run this");
    QFETCH(QString, window);
    QScreen *other = screens.first() == MainWindow()->screen() ? screens.at(1) : screens.first();
    // Near the monitor's top-left corner: centred over the window is not centred on the monitor.
    const QRect avail = other->availableGeometry();
    MainWindow()->move(avail.topLeft() + QPoint(20, 20));
    QTRY_COMPARE_WITH_TIMEOUT(MainWindow()->screen(), other, WindowManagerMs);
    QVERIFY(OffCentreOn(MainWindow(), other) > 100);

    watchdog()->inspect = [this, other](QWidget *dialog) {
        [[maybe_unused]] const bool settled = QTest::qWaitFor(
            [this, dialog, other] {
                seen_.screen = dialog->screen()->name();
                seen_.margins = FrameMargins(dialog);
                seen_.offCentre = OffCentreOn(dialog, other);
                return (!windowManager_ || !seen_.margins.isNull()) && seen_.offCentre <= 1;
            },
            WindowManagerMs);
    };
    OpenDialog(window);
    QCOMPARE(Shown(watchdog()->records), QStringList{window});
    QCOMPARE(seen_.screen, other->name());
    QVERIFY2(
        seen_.offCentre <= 1,
        qPrintable(
            QString("%1 pixels off the centre of %2").arg(seen_.offCentre).arg(other->name())));
}

// The title bar holds the caption beside the manager's icon and buttons,
// each about as wide as the bar is high.
void TestDesktop::exceptionBoxShowsItsCaption()
{
    if (!windowManager_)
        QSKIP(NeedsWindowManager);
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText("10000");
    watchdog()->inspect = [this](QWidget *box) {
        // The frame as the user sees it once the window manager has drawn it:
        // as the window system reports it (the widget's own copy can lag
        // behind), the same over a tenth of a second.
        QWindow *window = box->windowHandle();
        QRect last;
        QElapsedTimer steady;
        [[maybe_unused]] const bool framed = QTest::qWaitFor(
            [&] {
                const QRect frame = window->frameGeometry();
                if (window->frameMargins().isNull() || frame != last) {
                    last = frame;
                    steady.start();
                }
                return steady.elapsed() >= 100;
            },
            2 * WindowManagerMs);
        seen_.margins = window->frameMargins();
        seen_.width = window->frameGeometry().width();
        seen_.title = box->windowTitle();
        seen_.font = box->font();
    };
    Press();
    QCOMPARE(Shown(watchdog()->records), QStringList{"ExceptionBox"});
    QCOMPARE(seen_.title, QString("Pocheta"));
    const QMargins margins = seen_.margins;
    QVERIFY2(!margins.isNull(), "no frame");
    QFont font = seen_.font;
    font.setBold(true);
    // The window manager's title face, as the run set it up, else a guess from the bar.
    const int titlePixels = qEnvironmentVariableIntValue("POCHETA_TITLE_FONT_PIXELS");
    font.setPixelSize(titlePixels > 0 ? titlePixels : std::max(12, margins.top() * 2 / 3));
    const int needed = QFontMetrics(font).horizontalAdvance(seen_.title) + 4 * margins.top() +
                       margins.left() + margins.right();
    QVERIFY2(
        seen_.width >= needed,
        qPrintable(
            QString("frame %1 pixels wide, the title bar needs %2").arg(seen_.width).arg(needed)));
}

POCHETA_GUI_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
