#include "ModalWatchdog.h"

#include "ui/AboutB.h"
#include "ui/ErrD.h"
#include "ui/MainF.h"

#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

using namespace pocheta;
using pocheta::test::ModalWatchdog;

namespace {

QDialog *Dialog(const QString &name)
{
    return name == "TErrDlg" ? static_cast<QDialog *>(ErrDlg) : AboutBox;
}

// Opens `dialog` modally, runs `whileOpen` inside its loop, then closes it
// with OK if it is still open. Returns whether it was still open.
bool RunModal(QDialog *dialog, const std::function<void()> &whileOpen)
{
    bool stillOpen = false;
    QTimer::singleShot(0, dialog, [&] {
        // Closed on every way out, a failed check included, so that exec() returns.
        auto close = qScopeGuard([&] {
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->accept();
        });
        QVERIFY(QTest::qWaitForWindowActive(dialog, 5000));
        whileOpen();
    });
    dialog->exec();
    return stillOpen;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorDialog();
    void aboutBox();
    void closing_data();
    void closing();
    void position_data();
    void position();
    void longLinesRunPastTheFrame();
    void aboutMenuShowsTheBox();
};

void TestDialogs::init()
{
    TApplication::Instance()->CreateForms();
}

void TestDialogs::cleanup()
{
    TApplication::Instance()->DestroyForms();
}

void TestDialogs::errorDialog()
{
    QCOMPARE(ErrDlg->windowTitle(), QString("ERROR"));
    QCOMPARE(ErrDlg->size(), QSize(381, 124));
    QVERIFY(
        !(ErrDlg->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(ErrDlg->Bevel1->geometry(), QRect(8, 16, 369, 65));
    QCOMPARE(ErrDlg->ErrLabel1->pos(), QPoint(32, 32));
    QCOMPARE(ErrDlg->ErrLabel2->pos(), QPoint(32, 56));
    QCOMPARE(ErrDlg->OKBtn->geometry(), QRect(151, 92, 75, 25));
    QCOMPARE(ErrDlg->OKBtn->text(), QString("OK"));
    QVERIFY(ErrDlg->OKBtn->isDefault());
    for (QLabel *label : {ErrDlg->ErrLabel1, ErrDlg->ErrLabel2}) {
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(!label->wordWrap());
    }
    QCOMPARE(ErrDlg->font().pixelSize(), 12);

    const bool open = RunModal(ErrDlg, [] {
        QCOMPARE(QApplication::focusWidget(), ErrDlg->OKBtn);
        QVERIFY(ErrDlg->minimumSize() == ErrDlg->maximumSize());
    });
    QVERIFY(open);
}

void TestDialogs::aboutBox()
{
    for (int showing = 1; showing <= 2; ++showing) {
        QCOMPARE(AboutBox->windowTitle(), QString("バージョン情報"));
        QCOMPARE(AboutBox->size(), QSize(247, 167));
        QCOMPARE(AboutBox->Panel1->geometry(), QRect(8, 8, 233, 113));
        QCOMPARE(AboutBox->ProgramIcon->geometry(), QRect(16, 24, 49, 49));
        QCOMPARE(AboutBox->ProgramIcon->pixmap().size(), QSize(32, 32));
        QVERIFY(AboutBox->ProgramIcon->alignment() & Qt::AlignTop);
        QVERIFY(AboutBox->ProgramIcon->alignment() & Qt::AlignLeft);
        QCOMPARE(AboutBox->ProductName->text(), QString("Pocheta"));
        QCOMPARE(AboutBox->ProductName->pos(), QPoint(104, 32));
        QCOMPARE(AboutBox->ProductName->font().pixelSize(), 16);
        QCOMPARE(AboutBox->ProductName->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(AboutBox->Version->text(), QString("Ver 1.1"));
        QCOMPARE(AboutBox->Version->pos(), QPoint(176, 56));
        QVERIFY(AboutBox->Copyright->text().contains(QChar(0xA9)));
        QVERIFY(!AboutBox->Copyright->text().contains('\n'));
        QCOMPARE(AboutBox->Copyright->pos(), QPoint(32, 88));
        QCOMPARE(AboutBox->OKButton->geometry(), QRect(79, 132, 75, 25));
        QVERIFY(AboutBox->OKButton->isDefault());
        RunModal(AboutBox, [] {
            QCOMPARE(QApplication::focusWidget(), AboutBox->OKButton);
            // Every caption fits inside the panel.
            for (QLabel *label : AboutBox->Panel1->findChildren<QLabel *>())
                QVERIFY2(AboutBox->Panel1->rect().contains(label->geometry()),
                         qPrintable(label->objectName()));
        });
    }
}

void TestDialogs::closing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");

    for (const char *dialog : {"TErrDlg", "TAboutBox"}) {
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
    QTimer::singleShot(0, window, [&] {
        // Closed on every way out, a failed check included, so that exec() returns.
        auto end = qScopeGuard([&] {
            closed = !window->isVisible();
            if (!closed)
                window->done(-1);
        });
        QVERIFY(QTest::qWaitForWindowActive(window, 5000));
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
        moved = window->pos();
    });
    QVERIFY((centre - screenCentre).manhattanLength() <= 40);

    QPoint again;
    RunModal(window, [&] { again = window->pos(); });
    QCOMPARE(again, moved);
}

void TestDialogs::longLinesRunPastTheFrame()
{
    const QString longLine = QString("長い行です。").repeated(12);
    ErrDlg->ErrLabel1->setText(longLine);
    ErrDlg->ErrLabel2->setText("短い");
    RunModal(ErrDlg, [&] {
        QCOMPARE(ErrDlg->size(), QSize(381, 124));
        QCOMPARE(ErrDlg->ErrLabel1->height(), ErrDlg->ErrLabel2->height());
        QVERIFY(ErrDlg->ErrLabel1->width() >=
                ErrDlg->ErrLabel1->fontMetrics().horizontalAdvance(longLine));
        QCOMPARE(ErrDlg->ErrLabel1->pos(), QPoint(32, 32));
    });
    // A shorter report replaces the caption whole.
    ErrDlg->ErrLabel1->setText("X");
    RunModal(ErrDlg, [&] {
        QCOMPARE(ErrDlg->ErrLabel1->text(), QString("X"));
        QVERIFY(ErrDlg->ErrLabel1->width() < 60);
    });
}

void TestDialogs::aboutMenuShowsTheBox()
{
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    MainForm->XEdit2->setText("2.5");
    ModalWatchdog watchdog;
    MainForm->About1->trigger();
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().objectName, QString("TAboutBox"));
    QCOMPARE(watchdog.records.first().title, QString("バージョン情報"));
    QVERIFY(!AboutBox->isVisible());
    QCOMPARE(MainForm->XEdit2->text(), QString("2.5"));
    QVERIFY(MainForm->isEnabled());
}

POCHETA_GUI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
