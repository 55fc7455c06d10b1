#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "help/HelpEngine.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

// What a screen reader hears of a control: the interface of the control
// itself, which is what takes the focus (an editable combo box, not its field).
QString Text(QObject *object, QAccessible::Text text)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(text) : QString();
}

QString Name(QObject *object)
{
    return Text(object, QAccessible::Name);
}

QAccessible::Role Role(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// The messages the notification spoke: a screen reader speaks one as it
// shows, with its name as the text. (The accessibility events themselves only
// flow where assistive technology listens, as on the bus of
// scripts/check-6-atspi.sh; what Orca speaks is proven by check-10-orca.sh.)
class Listener : public QObject {
public:
    explicit Listener(QWidget *notification) { notification->installEventFilter(this); }
    QStringList spoken;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && Role(object) == QAccessible::Notification)
            spoken.append(Name(object));
        return false;
    }
};

QWidget *FindAnnouncer()
{
    return MainWindow()->findChild<QWidget *>(QStringLiteral("Announcer"));
}

} // namespace

class TestAccessibility : public WindowFixture {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyFieldIsNamed();
    void errorReportIsReadOut();
    void roleBoxes_data();
    void roleBoxes();
    void pressIsAnnounced_data();
    void pressIsAnnounced();
    void copyIsConfirmed();
    void panelsAreNotWindows();
    void helpWindow();
    void helpLinksAreTold_data();
    void helpLinksAreTold();
};

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("bill") << "YenEdit"
                          << "お会計の金額";
    QTest::newRow("row 2 multiplier") << "XEdit2"
                                      << "2行目の倍率";
    QTest::newRow("row 1 role") << "CmbBox1"
                                << "1行目の役割";
    QTest::newRow("row 6 head count") << "SumEdit6"
                                      << "6行目の人数";
    QTest::newRow("row 3 exclusion") << "CheckBox3"
                                     << "3行目を丸め時の加算から除外";
    QTest::newRow("row 4 payment") << "Edit4"
                                   << "4行目の1人あたりのお支払い金額";
    QTest::newRow("row 1 payment or contribution")
        << "Edit1"
        << "1行目の1人あたりのお支払い金額、またはカンパの金額";
    QTest::newRow("total head count") << "ZeninEdit"
                                      << "合計の人数";
    QTest::newRow("total collected") << "KeiYenEdit"
                                     << "合計のお支払い金額";
    QTest::newRow("balance") << "NowZanEdit"
                             << "今回の残金";
    QTest::newRow("rounding") << "ZanRadioGp"
                              << "丸めの単位";
    QTest::newRow("calculate") << "CalcBitBtn"
                               << "お勘定";
}

void TestAccessibility::names()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(Name(MainWindow()->findChild<QWidget *>(control)), name);
}

void TestAccessibility::everyFieldIsNamed()
{
    // Every field, box and button a screen reader user can reach or hear has a
    // name of its own.
    QSet<QString> seen;
    const QList<QWidget *> widgets = MainWindow()->centralWidget()->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const bool field = qobject_cast<QLineEdit *>(widget) || qobject_cast<QCheckBox *>(widget) ||
                           qobject_cast<QComboBox *>(widget) || qobject_cast<QPushButton *>(widget);
        if (!field || qobject_cast<QComboBox *>(widget->parentWidget()))
            continue;
        const QString name = Name(widget);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
    QCOMPARE(seen.size(), 6 * 5 + 5);
}

// The dialog raises an alert as it opens; screen readers then read its description.
void TestAccessibility::errorReportIsReadOut()
{
    ModalWatchdog watchdog;
    QString description;
    watchdog.inspect = [&description](QWidget *dialog) {
        description = QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Description);
    };
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText("abc");
    Press();

    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(description,
             QString("お会計に金額が入っていません\nまたは、数字以外の文字が入っています"));
    // Only the alert role reaches the bus: the alert event itself does not.
    QCOMPARE(Role(ErrorDialog()), QAccessible::AlertMessage);
    QCOMPARE(Name(ErrorDialog()), QString("ERROR"));
}

void TestAccessibility::roleBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("pick"); // item to pick, or -1 for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");

    QTest::newRow("row 1 at start") << 1 << -1 << QString() << "(指定なし）";
    QTest::newRow("row 4 at start, the same text as rows 5 and 6")
        << 4 << -1 << QString() << "(指定なし）";
    QTest::newRow("row 1 contribution") << 1 << 1 << QString() << "カンパ";
    QTest::newRow("row 6 picked role") << 6 << 13 << QString() << "男の人";
    QTest::newRow("row 2 typed text of no item") << 2 << -1 << "幹事"
                                                 << "幹事";
}

// Focus lands on the box itself: it must carry the row, the role is its value.
// Its actions open and close its list.
void TestAccessibility::roleBoxes()
{
    QFETCH(int, row);
    QFETCH(int, pick);
    QFETCH(QString, typed);
    QFETCH(QString, value);

    auto *box = MainWindow()->findChild<QComboBox *>(QString("CmbBox%1").arg(row));
    QVERIFY(box);
    if (pick >= 0)
        pocheta::test::Pick(box, pick);
    if (!typed.isEmpty())
        box->setEditText(typed);

    QCOMPARE(Role(box), QAccessible::ComboBox);
    QCOMPARE(Name(box), QString("%1行目の役割").arg(row));
    QCOMPARE(Text(box, QAccessible::Value), value);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(accessible->childCount(), 2);
    QAccessibleInterface *field = accessible->child(1);
    QVERIFY(field);
    QCOMPARE(field->object(), box->lineEdit());
    QCOMPARE(accessible->indexOfChild(field), 1);
    QCOMPARE(field->text(QAccessible::Value), value);
    QVERIFY(accessible->state().editable);

    // The actions a screen reader offers on the box: each opens the list, and
    // the same action again closes it, leaving the role as it was.
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::showMenuAction(),
                                                  QAccessibleActionInterface::pressAction()}));
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    for (const QString &action : actions->actionNames()) {
        actions->doAction(action);
        QTRY_VERIFY2(box->view()->isVisible(), qPrintable(action + " leaves the list closed"));
        QVERIFY(accessible->state().expanded);
        actions->doAction(action);
        QTRY_VERIFY2(!box->view()->isVisible(), qPrintable(action + " leaves the list open"));
        QVERIFY(!accessible->state().expanded);
        QCOMPARE(Text(box, QAccessible::Value), value);
    }
}

void TestAccessibility::pressIsAnnounced_data()
{
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("announced"); // empty: nothing

    // What a screen reader speaks of it is proven with Orca itself by
    // scripts/check-10-orca.sh; here, what it is told.
    QTest::newRow("worked example again")
        << WorkedExampleExpected().bill << WorkedExampleExpected().spoken;
    QTest::newRow("then a bigger bill") << "20000"
                                        << "6人で20300円の支払いです。残金は300円です";
    // A failed press is told by its error report; the last outcome is gone,
    // so that nothing reads it as this press's outcome.
    QTest::newRow("then a bill of letters") << "abc" << QString();
    QTest::newRow("then no bill") << "" << QString();
}

void TestAccessibility::pressIsAnnounced()
{
    QFETCH(QString, bill);
    QFETCH(QString, announced);

    pocheta::test::ModalWatchdog watchdog;
    MainWindow()->show(); // what is inside a hidden window never shows
    QWidget *announcer = FindAnnouncer();
    QVERIFY(announcer);
    Listener first(announcer);
    Fill(WorkedExample());
    Press();
    QCOMPARE(watchdog.records.size(), 0);
    QCOMPARE(first.spoken, QStringList{WorkedExampleExpected().spoken});
    Listener listener(announcer);
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText(bill);
    Press();

    QCOMPARE(watchdog.records.size(), announced.isEmpty() ? 1 : 0);
    // Told once, by a notification that shows with the outcome as its name,
    // also when it is the same outcome as before.
    QCOMPARE(listener.spoken, announced.isEmpty() ? QStringList() : QStringList{announced});
    QCOMPARE(Role(announcer), QAccessible::Notification);
    QCOMPARE(announcer->isVisible(), !announced.isEmpty());
    QCOMPARE(Name(announcer), announced);
    // Nothing on the button, where it would be read again as the focus comes
    // back to it; its look is untouched too.
    QCOMPARE(Name(Control<QPushButton>(MainWindow(), "CalcBitBtn")), QString("お勘定"));
    QVERIFY(
        Text(Control<QPushButton>(MainWindow(), "CalcBitBtn"), QAccessible::Description).isEmpty());
    QVERIFY(Control<QPushButton>(MainWindow(), "CalcBitBtn")->toolTip().isEmpty());
    QCOMPARE(Control<QPushButton>(MainWindow(), "CalcBitBtn")->text(), QString("お勘定"));
    // Nothing of it can be seen or clicked.
    QVERIFY(announcer->size().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::copyIsConfirmed()
{
    MainWindow()->show();
    Fill(WorkedExample());
    Press();
    Listener listener(FindAnnouncer());
    Control<QAction>(MainWindow(), "CopyResults")->trigger();
    // Each copy is confirmed, the same words again.
    Control<QAction>(MainWindow(), "CopyResults")->trigger();
    QCOMPARE(listener.spoken, QStringList(2, "計算結果をコピーしました"));
}

// Panels group and decorate; the frame role belongs to top-level windows.
void TestAccessibility::panelsAreNotWindows()
{
    QList<QFrame *> frames = MainWindow()->findChildren<QFrame *>();
    frames += ErrorDialog()->findChildren<QFrame *>();
    int panels = 0;
    for (QFrame *frame : frames) {
        if (frame->metaObject() != &QFrame::staticMetaObject)
            continue;
        QVERIFY2(Role(frame) == QAccessible::Pane, qPrintable(frame->objectName()));
        ++panels;
    }
    QVERIFY(panels > 0);
    QCOMPARE(Role(MainWindow()), QAccessible::Window);
}

void TestAccessibility::helpWindow()
{
    HelpEngine &engine = Application()->Help();
    engine.showContents(MainWindow(), QStringLiteral("tst_accessibility_absent.hlp"));
    QPointer<QWidget> window = engine.window();
    QVERIFY(window);
    auto *browser = window->findChild<QWidget *>(QStringLiteral("HelpBrowser"));
    QVERIFY(browser);

    QCOMPARE(Role(window), QAccessible::Window);
    QCOMPARE(Name(window), window->windowTitle());
    QCOMPARE(Name(browser), window->windowTitle());
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(browser)->textInterface();
    QVERIFY(text);
    QVERIFY(text->text(0, text->characterCount()).contains("tst_accessibility_absent.hlp"));

    // Not modal, yet Escape closes it.
    QVERIFY2(QTest::qWaitForWindowActive(window, 5000), "the help window never became active");
    QTest::keyClick(browser, Qt::Key_Escape);
    QTRY_VERIFY2_WITH_TIMEOUT(window.isNull(), "Escape left the help window open", 5000);
    QVERIFY(!engine.window());
}

void TestAccessibility::helpLinksAreTold_data()
{
    QTest::addColumn<QList<int>>("keys");  // with Qt::ShiftModifier for Shift+Tab
    QTest::addColumn<QString>("selected"); // the link Tab selected, or empty
    QTest::addColumn<int>("caretAfter");   // where the caret must be at least

    const int shiftTab = int(Qt::Key_Backtab) | int(Qt::ShiftModifier);
    QTest::newRow("Down moves the caret to the next line")
        << QList<int>{Qt::Key_Down} << QString() << 1;
    QTest::newRow("Tab selects the first link") << QList<int>{Qt::Key_Tab} << "最初の項目" << 1;
    QTest::newRow("Tab twice, the second link")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << "二番目の項目" << 1;
    QTest::newRow("Shift+Tab back to the first")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab, shiftTab} << "最初の項目" << 1;
}

// The help text has a caret the arrow keys move, and Tab selects its links in
// turn. That the selection is also sent to assistive technology, which the
// toolkit alone does not do, is heard from Orca in scripts/check-10-orca.sh.
void TestAccessibility::helpLinksAreTold()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    QFETCH(int, caretAfter);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("links.hlp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<html><head><title>T</title></head><body>
<h1><a name="contents"></a>目次</h1><p>一行目</p>
<p><a href="#one">最初の項目</a></p><p><a href="#two">二番目の項目</a></p>
<h2><a name="one"></a>一</h2><h2><a name="two"></a>二</h2></body></html>)");
    file.close();
    Application()->Help().showContents(MainWindow(), path);
    auto *browser = Application()->Help().window()->findChild<QTextBrowser *>("HelpBrowser");
    QVERIFY(browser);
    QVERIFY(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    for (int key : keys)
        QTest::keyClick(browser, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));

    const QTextCursor cursor = browser->textCursor();
    QCOMPARE(cursor.selectedText(), selected);
    QVERIFY(cursor.position() >= caretAfter);
    // What a screen reader reads: the selection and caret of the text's interface.
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(browser)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->cursorPosition(), cursor.position());
    QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
}

POCHETA_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
