/*
 * Checks the two modal dialogs, the error dialog and the About box: their layout, fonts and
 * colours, what closes them, and where they open. Because exec() blocks its caller, a check that
 * needs an open dialog is queued on a zero timer first and runs inside the dialog's own event
 * loop, where a scope guard then closes the dialog. Data rows name a dialog by a string that
 * Dialog() turns into the object. The last test goes through the main window's menu instead and
 * reads what a watchdog recorded.
 */
#include "Forms.h"
#include "ModalWatchdog.h"
#include "WindowFixture.h"
#include "base/Version.h"

#include "Utf8.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTest>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

// Only the exact string "TErrDlg" gives the error dialog; every other name falls through to the
// About box, so a row for a third dialog needs a branch here.
QDialog *Dialog(const QString &name)
{
    return name == "TErrDlg" ? static_cast<QDialog *>(ErrorDialog()) : AboutDialog();
}

// Opens `dialog` modally, runs `whileOpen` inside its loop, then closes it
// with OK if it is still open. Returns whether it was still open.
bool RunModal(QDialog *dialog, const std::function<void()> &whileOpen)
{
    bool stillOpen = false;
    // Queued before exec() and run once its loop turns. The reference captures stay valid because
    // this function is still waiting in exec() while the callback runs.
    QTimer::singleShot(0, dialog, [&] {
        // Closed on every way out, a failed check included, so that exec() returns.
        auto close = qScopeGuard([&] {
            // Read before accept(), which hides the dialog; the other way round the answer would
            // be false every time.
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->accept();
        });
        // A failed QVERIFY here leaves only the lambda. The failure is recorded, the guard closes
        // the dialog, and the calling test carries on after RunModal().
        QVERIFY(QTest::qWaitForWindowActive(dialog, 5000));
        whileOpen();
    });
    dialog->exec();
    return stillOpen;
}

} // namespace

// QTest runs the private slots in the order declared, and a slot ending in _data supplies the rows
// for the slot with the same name.
class TestDialogs : public WindowFixture {
    Q_OBJECT

private slots:
    void errorDialog();
    void aboutBox();
    void closing_data();
    void closing();
    void position_data();
    void position();
    void longLinesRunPastTheFrame();
    void aboutMenuShowsTheBox();
};

void TestDialogs::errorDialog()
{
    QCOMPARE(ErrorDialog()->windowTitle(), QString("ERROR"));
    QCOMPARE(ErrorDialog()->size(), QSize(381, 124));
    QVERIFY(!(ErrorDialog()->windowFlags() &
              (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Control<QFrame>(ErrorDialog(), "Bevel1")->geometry(), QRect(8, 16, 369, 65));
    QCOMPARE(Control<QLabel>(ErrorDialog(), "ErrLabel1")->pos(), QPoint(32, 32));
    QCOMPARE(Control<QLabel>(ErrorDialog(), "ErrLabel2")->pos(), QPoint(32, 56));
    QCOMPARE(Control<QPushButton>(ErrorDialog(), "OKBtn")->geometry(), QRect(151, 92, 75, 25));
    QCOMPARE(Control<QPushButton>(ErrorDialog(), "OKBtn")->text(), QString("OK"));
    QVERIFY(Control<QPushButton>(ErrorDialog(), "OKBtn")->isDefault());
    for (QLabel *label : {Control<QLabel>(ErrorDialog(), "ErrLabel1"),
                          Control<QLabel>(ErrorDialog(), "ErrLabel2")}) {
        // pixelSize() is -1 for a font set in points, so this also requires a size given in
        // pixels, which does not vary with the screen's resolution.
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // longLinesRunPastTheFrame() depends on this: a wrapped caption would grow downwards
        // instead of running on to the right.
        QVERIFY(!label->wordWrap());
    }
    QCOMPARE(ErrorDialog()->font().pixelSize(), 12);

    const bool open = RunModal(ErrorDialog(), [] {
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(ErrorDialog(), "OKBtn"));
        // Equal minimum and maximum sizes leave the user nothing to resize.
        QVERIFY(ErrorDialog()->minimumSize() == ErrorDialog()->maximumSize());
    });
    QVERIFY(open);
}

void TestDialogs::aboutBox()
{
    // The second pass repeats every check after a showing has ended, so a layout or caption
    // changed by opening the box would be caught.
    for (int showing = 1; showing <= 2; ++showing) {
        QCOMPARE(AboutDialog()->windowTitle(), QString("バージョン情報"));
        QCOMPARE(AboutDialog()->size(), QSize(247, 167));
        QCOMPARE(Control<QFrame>(AboutDialog(), "Panel1")->geometry(), QRect(8, 8, 233, 113));
        QCOMPARE(Control<QLabel>(AboutDialog(), "ProgramIcon")->geometry(), QRect(16, 24, 49, 49));
        QCOMPARE(Control<QLabel>(AboutDialog(), "ProgramIcon")->pixmap().size(), QSize(32, 32));
        // The 32 pixel picture is smaller than its 49 pixel label. QLabel centres vertically by
        // default, which would put it about 8 pixels lower.
        QVERIFY(Control<QLabel>(AboutDialog(), "ProgramIcon")->alignment() & Qt::AlignTop);
        QVERIFY(Control<QLabel>(AboutDialog(), "ProgramIcon")->alignment() & Qt::AlignLeft);
        QCOMPARE(Control<QLabel>(AboutDialog(), "ProductName")->text(), QString("Pocheta"));
        QCOMPARE(Control<QLabel>(AboutDialog(), "ProductName")->pos(), QPoint(104, 32));
        QCOMPARE(Control<QLabel>(AboutDialog(), "ProductName")->font().pixelSize(), 16);
        QCOMPARE(
            Control<QLabel>(AboutDialog(), "ProductName")->palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
        // The build's version, in the form "Ver <major>.<minor>".
        const QString version = FromUtf8(Version);
        // The anchors demand exactly two numbers: "1.10" passes, "1.2.3" and "v1.2" do not.
        QVERIFY(QRegularExpression("^[0-9]+\\.[0-9]+$").match(version).hasMatch());
        QCOMPARE(Control<QLabel>(AboutDialog(), "Version")->text(), "Ver " + version);
        QCOMPARE(Control<QLabel>(AboutDialog(), "Version")->pos(), QPoint(176, 56));
        QVERIFY(Control<QLabel>(AboutDialog(), "Copyright")->text().contains(QChar(0xA9)));
        QVERIFY(!Control<QLabel>(AboutDialog(), "Copyright")->text().contains('\n'));
        QCOMPARE(Control<QLabel>(AboutDialog(), "Copyright")->pos(), QPoint(32, 88));
        QCOMPARE(Control<QPushButton>(AboutDialog(), "OKButton")->geometry(),
                 QRect(79, 132, 75, 25));
        QVERIFY(Control<QPushButton>(AboutDialog(), "OKButton")->isDefault());
        RunModal(AboutDialog(), [] {
            QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(AboutDialog(), "OKButton"));
            // Every caption fits inside the panel.
            for (QLabel *label : Control<QFrame>(AboutDialog(), "Panel1")->findChildren<QLabel *>())
                QVERIFY2(
                    Control<QFrame>(AboutDialog(), "Panel1")->rect().contains(label->geometry()),
                    qPrintable(label->objectName()));
        });
    }
}

void TestDialogs::closing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    // The code exec() returns: 1 is QDialog::Accepted, 0 is QDialog::Rejected, and -1 is what
    // closing() itself passes to done() when the dialog stayed open.
    QTest::addColumn<int>("result");

    for (const char *dialog : {"TErrDlg", "TAboutBox"}) {
        // A plain QDialog rejects on Escape, so this row holds only if the dialog ignores that
        // key.
        QTest::addRow("%s: Escape does nothing", dialog) << dialog << "escape" << false << -1;
        QTest::addRow("%s: Enter presses OK", dialog) << dialog << "enter" << true << 1;
        QTest::addRow("%s: Space on OK", dialog) << dialog << "space" << true << 1;
        QTest::addRow("%s: the close box", dialog) << dialog << "close" << true << 0;
    }
}

void TestDialogs::closing()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    QFETCH(bool, closes);
    QFETCH(int, result);

    QDialog *window = Dialog(dialog);
    bool closed = false;
    int code = -1;
    // RunModal() does not serve here: it ends an open dialog with accept(), whose result 1 could
    // not be told from a press of OK. Here done(-1) keeps the two apart.
    QTimer::singleShot(0, window, [&] {
        // Closed on every way out, a failed check included, so that exec() returns.
        auto end = qScopeGuard([&] {
            closed = !window->isVisible();
            if (!closed)
                window->done(-1);
        });
        QVERIFY(QTest::qWaitForWindowActive(window, 5000));
        // Asked for only after the wait, since the application has no focus widget until one of
        // its windows is active.
        QWidget *focus = QApplication::focusWidget();
        if (how == "escape")
            QTest::keyClick(focus, Qt::Key_Escape);
        else if (how == "enter")
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == "space")
            QTest::keyClick(focus, Qt::Key_Space);
        else
            window->close();
    });
    code = window->exec();
    QCOMPARE(closed, closes);
    QCOMPARE(code, result);
}

void TestDialogs::position_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("error dialog") << "TErrDlg";
    QTest::newRow("About box") << "TAboutBox";
}

void TestDialogs::position()
{
    QFETCH(QString, dialog);
    QDialog *window = Dialog(dialog);
    const QPoint screenCentre = window->screen()->availableGeometry().center();

    QPoint centre, moved;
    RunModal(window, [&] {
        centre = window->frameGeometry().center();
        // The user drags it elsewhere.
        window->move(window->pos() + QPoint(-100, 60));
        // Taken after the move, while centre was taken before it: one is for the opening position,
        // the other for the next showing.
        moved = window->pos();
    });
    // The Manhattan length adds both offsets, so 15 across and 25 down just passes, and 30 and 20
    // does not.
    QVERIFY((centre - screenCentre).manhattanLength() <= 40);

    QPoint again;
    // The second showing must open where the first was left, not in the centre again.
    RunModal(window, [&] { again = window->pos(); });
    QCOMPARE(again, moved);
}

void TestDialogs::longLinesRunPastTheFrame()
{
    // Six characters twelve times make 72; at 13 pixels each that is roughly 936, far wider than
    // the 381 pixel dialog.
    const QString longLine = QString("長い行です。").repeated(12);
    Control<QLabel>(ErrorDialog(), "ErrLabel1")->setText(longLine);
    Control<QLabel>(ErrorDialog(), "ErrLabel2")->setText("短い");
    RunModal(ErrorDialog(), [&] {
        QCOMPARE(ErrorDialog()->size(), QSize(381, 124));
        // Equal heights show that the long caption still takes one line, like the short one.
        QCOMPARE(Control<QLabel>(ErrorDialog(), "ErrLabel1")->height(),
                 Control<QLabel>(ErrorDialog(), "ErrLabel2")->height());
        QVERIFY(
            Control<QLabel>(ErrorDialog(), "ErrLabel1")->width() >=
            Control<QLabel>(ErrorDialog(), "ErrLabel1")->fontMetrics().horizontalAdvance(longLine));
        QCOMPARE(Control<QLabel>(ErrorDialog(), "ErrLabel1")->pos(), QPoint(32, 32));
    });
    // A shorter report replaces the caption whole.
    Control<QLabel>(ErrorDialog(), "ErrLabel1")->setText("X");
    // Shows that the label shrinks again: the width it took for the long line must not remain.
    RunModal(ErrorDialog(), [&] {
        QCOMPARE(Control<QLabel>(ErrorDialog(), "ErrLabel1")->text(), QString("X"));
        QVERIFY(Control<QLabel>(ErrorDialog(), "ErrLabel1")->width() < 60);
    });
}

void TestDialogs::aboutMenuShowsTheBox()
{
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    Control<QLineEdit>(MainWindow(), "XEdit2")->setText("2.5");
    // Has to exist before trigger(), because the records are read straight afterwards and must
    // already hold the box.
    ModalWatchdog watchdog;
    Control<QAction>(MainWindow(), "About1")->trigger();
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().objectName, QString("TAboutBox"));
    QCOMPARE(watchdog.records.first().title, QString("バージョン情報"));
    QVERIFY(!AboutDialog()->isVisible());
    // The entry typed before the box opened must survive it, and the main window must be usable
    // again.
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit2")->text(), QString("2.5"));
    QVERIFY(MainWindow()->isEnabled());
}

POCHETA_GUI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
