#include "ModalWatchdog.h"

#include "platform/DisplayGuard.h"
#include "platform/HelpEngine.h"
#include "ui/AboutB.h"
#include "ui/ErrD.h"
#include "ui/MainF.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

using namespace pocheta;
using pocheta::test::ModalWatchdog;

namespace {

// Start-up as the program does it, up to the message loop.
std::unique_ptr<TApplication> StartUp(const QString &helpFile = QStringLiteral("Pocheta.hlp"))
{
    auto app = std::make_unique<TApplication>("pocheta");
    app->SetTitle(QStringLiteral("Pocheta"));
    app->SetHelpFile(helpFile);
    app->CreateForms();
    return app;
}

} // namespace

// Every test builds and ends its own application object, as one run of the program does.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void startUp();
    void exceptionInHandler_data();
    void exceptionInHandler();
    void startUpGuard();
    void commandLineIsIgnored();
    void noDisplay_data();
    void noDisplay();
    void ending_data();
    void ending();
    void missingHelpFile();
};

void TestApplication::startUp()
{
    auto app = StartUp();
    QCOMPARE(QCoreApplication::arguments(), QStringList{"pocheta"});
    QVERIFY(MainForm && ErrDlg && AboutBox);
    // The dialogs exist from the start, hidden.
    QVERIFY(!ErrDlg->isVisible());
    QVERIFY(!AboutBox->isVisible());

    QPoint centre;
    QTimer::singleShot(0, app.get(), [&] {
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        centre = MainForm->geometry().center();
        QCOMPARE(QApplication::focusWidget(), MainForm->YenEdit);
        QVERIFY(!ErrDlg->isVisible());
        QVERIFY(!AboutBox->isVisible());
        MainForm->close();
    });
    QCOMPARE(app->Run(), 0);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY((centre - screenCentre).manhattanLength() <= 40);
}

void TestApplication::exceptionInHandler_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese message gets a full stop") << "計算できません"
                                                       << "計算できません.";
    QTest::newRow("message ending in a stop") << "Stopped."
                                              << "Stopped.";
    QTest::newRow("message ending in a parenthesis") << "Failed (2)"
                                                     << "Failed (2)";
}

void TestApplication::exceptionInHandler()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    auto app = StartUp();
    ModalWatchdog watchdog;
    bool wentOn = false;
    QTimer::singleShot(0, app.get(), [&] {
        MainForm->YenEdit->setText("123");
        throw Exception(message.toStdString());
    });
    QTimer::singleShot(10, app.get(), [&] { wentOn = true; });
    QTRY_VERIFY(wentOn);

    QCOMPARE(watchdog.records.size(), 1);
    const auto &record = watchdog.records.first();
    QCOMPARE(record.title, QString("Pocheta"));
    QCOMPARE(record.lines, QStringList{shown});
    QCOMPARE(record.icon, int(QMessageBox::Critical));
    QCOMPARE(record.buttons, 1);
    // The handler's work up to the failure stays.
    QCOMPARE(MainForm->YenEdit->text(), QString("123"));
}

void TestApplication::startUpGuard()
{
    auto app = std::make_unique<TApplication>("pocheta");
    ModalWatchdog watchdog;
    bool shown = false;
    const int code = RunGuarded(*app, [&] {
        app->SetTitle(QStringLiteral("Pocheta"));
        app->CreateForms();
        throw Exception("ウィンドウを作れません");
        shown = true;
    });
    QCOMPARE(code, 0);
    QVERIFY(!shown);
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().title, QString("Pocheta"));
    QCOMPARE(watchdog.records.first().lines, QStringList{"ウィンドウを作れません."});
    QVERIFY(!MainForm->isVisible());
}

void TestApplication::commandLineIsIgnored()
{
    // Were these options read, the program would fail at once for want of the platform.
    QProcess program;
    program.start(POCHETA_EXE, {"-platform", "no-such-platform", "-reverse", "extra"});
    QVERIFY(program.waitForStarted());
    QVERIFY(!program.waitForFinished(1500));
    program.kill();
    program.waitForFinished();
}

void TestApplication::noDisplay_data()
{
    // A display number with no X server behind it.
    int unused = 900;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;

    QTest::addColumn<QString>("display");
    QTest::newRow("no display variable set") << QString();
    QTest::newRow("X display that cannot be opened") << QStringLiteral(":%1").arg(unused);
}

void TestApplication::noDisplay()
{
    QFETCH(QString, display);

    // The toolkit picks its default platform, as on a user's machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(POCHETA_EXE, {});
    QVERIFY2(program.waitForFinished(20000), "pocheta did not end without a display");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.readAllStandardError(), QByteArray(NoDisplayMessage()) + '\n');
}

void TestApplication::ending_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Help menu exit") << true;
    QTest::newRow("close box") << false;
}

void TestApplication::ending()
{
    QFETCH(bool, byMenu);

    int code = -1;
    bool helpWasOpen = false;
    {
        // The bare name, found in the working folder as a user's copy would be.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QFileInfo(QStringLiteral(POCHETA_HELP_FILE)).absolutePath());
        auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        auto app = StartUp();
        QTimer::singleShot(0, app.get(), [&] {
            MainForm->Tutorial1->trigger();
            QWidget *help = HelpEngine::Instance().Window();
            auto *browser = help ? help->findChild<QTextBrowser *>("HelpBrowser") : nullptr;
            helpWasOpen = help && help->isVisible() && browser &&
                          browser->toPlainText().contains(QStringLiteral("目次"));
            if (byMenu)
                MainForm->Exit1->trigger();
            else
                MainForm->close();
        });
        code = app->Run();
        // The help window lives until the application object goes.
        QVERIFY(HelpEngine::Instance().Window());
    }
    QVERIFY(helpWasOpen);
    QCOMPARE(code, 0);
    QVERIFY(!HelpEngine::Instance().Window());
}

void TestApplication::missingHelpFile()
{
    auto app = StartUp(QStringLiteral("NoSuchHelpFile.hlp"));
    ModalWatchdog watchdog;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    MainForm->XEdit1->setText("2.0");
    MainForm->Tutorial1->trigger();
    QVERIFY(HelpEngine::Instance().Window());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::qWait(20);
    QVERIFY(watchdog.records.isEmpty());
    QVERIFY(MainForm->isEnabled());
    QCOMPARE(MainForm->XEdit1->text(), QString("2.0"));
    // Still usable: a press runs.
    MainForm->YenEdit->setText("1000");
    QTest::mouseClick(MainForm->CalcBitBtn, Qt::LeftButton);
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().objectName, QString("ExceptionBox"));
}

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
