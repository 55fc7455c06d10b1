#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"

#include "DisplayGuard.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "help/HelpEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

// Start-up as the program does it, up to the message loop.
std::unique_ptr<TApplication> StartUp(const QString &helpFile = QString::fromLatin1(HelpFileName))
{
    auto app = std::make_unique<TApplication>("pocheta", helpFile);
    app->CreateForms();
    return app;
}

// The program's message loop, bounded: a loop still running after `ms` is ended
// with -1, so that a program that does not end fails the test instead of hanging it.
int RunBounded(TApplication &app, int ms = 10000)
{
    QTimer failSafe;
    failSafe.setSingleShot(true);
    QObject::connect(&failSafe, &QTimer::timeout, &app, [] { QCoreApplication::exit(-1); });
    failSafe.start(ms);
    return app.Run();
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
    void startUpMessagesAfterAGoodStart();
    void ending_data();
    void ending();
    void missingHelpFile();
};

void TestApplication::startUp()
{
    auto app = StartUp();
    QCOMPARE(QCoreApplication::arguments(), QStringList{"pocheta"});
    QVERIFY(MainWindow() && ErrorDialog() && AboutDialog());
    // The dialogs exist from the start, hidden.
    QVERIFY(!ErrorDialog()->isVisible());
    QVERIFY(!AboutDialog()->isVisible());

    QPoint centre;
    QTimer::singleShot(0, app.get(), [&] {
        auto close = qScopeGuard([] { MainWindow()->close(); });
        QVERIFY(QTest::qWaitForWindowExposed(MainWindow(), 5000));
        centre = MainWindow()->geometry().center();
        QCOMPARE(MainWindow()->windowTitle(), QString("Pocheta"));
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(MainWindow(), "YenEdit"));
        QVERIFY(!ErrorDialog()->isVisible());
        QVERIFY(!AboutDialog()->isVisible());
    });
    const int code = RunBounded(*app);
    QVERIFY2(code != -1, "the message loop did not end within 10 s of closing the main window");
    QCOMPARE(code, 0);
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
    QWidget *owner = nullptr;
    watchdog.inspect = [&owner](QWidget *box) { owner = box->parentWidget(); };
    bool wentOn = false;
    // A handler that fails hands its failure to the application's display, at
    // its own edge: nothing is thrown through the toolkit's event code.
    QTimer::singleShot(0, app.get(), [&] {
        Control<QLineEdit>(MainWindow(), "YenEdit")->setText("123");
        app->ShowException(Exception(message.toStdString()));
    });
    QTimer::singleShot(10, app.get(), [&] { wentOn = true; });
    QTRY_VERIFY2_WITH_TIMEOUT(wentOn, "the message loop did not go on after the failure", 5000);

    QCOMPARE(watchdog.records.size(), 1);
    const auto &record = watchdog.records.first();
    QCOMPARE(record.title, QString("Pocheta"));
    QCOMPARE(record.lines, QStringList{shown});
    QCOMPARE(record.icon, int(QMessageBox::Critical));
    QCOMPARE(record.buttons, 1);
    // No window is active here: the box still belongs to the main window.
    QCOMPARE(owner, static_cast<QWidget *>(MainWindow()));
    // The handler's work up to the failure stays.
    QCOMPARE(Control<QLineEdit>(MainWindow(), "YenEdit")->text(), QString("123"));
}

void TestApplication::startUpGuard()
{
    auto app = std::make_unique<TApplication>("pocheta");
    ModalWatchdog watchdog;
    // A failure before the message loop: the window it would have shown stays hidden.
    const int code = RunGuarded(*app, [&] {
        app->CreateForms();
        throw Exception("ウィンドウを作れません");
    });
    QCOMPARE(code, 0);
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().title, QString("Pocheta"));
    QCOMPARE(watchdog.records.first().lines, QStringList{"ウィンドウを作れません."});
    QVERIFY(!MainWindow()->isVisible());
}

void TestApplication::commandLineIsIgnored()
{
    // The minimal platform, chosen through the environment, saves every picture the
    // window shows into the working folder: what the user would see.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile styleSheet(folder.filePath("magenta.qss"));
    QVERIFY(styleSheet.open(QIODevice::WriteOnly));
    styleSheet.write("* { background: #ff00ff; }");
    styleSheet.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "minimal");
    environment.insert("QT_DEBUG_BACKINGSTORE", "1");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    // Each of these options, were it read, would change what the user sees or stop the start.
    program.start(POCHETA_EXE, {"-platform", "no-such-platform", "-reverse", "-stylesheet",
                                "magenta.qss", "extra"});
    QVERIFY2(program.waitForStarted(5000), qPrintable(program.errorString()));
    auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished(5000);
    });

    // The first picture, once it is whole; the later ones only blink the cursor.
    QImage window;
    const auto shown = [&] {
        if (window.isNull())
            window.load(folder.filePath("output0000.png"));
        return !window.isNull();
    };
    // No event loop runs here: the program's end is seen by waiting for it.
    QElapsedTimer clock;
    clock.start();
    while (!shown() && !program.waitForFinished(50) && clock.elapsed() < 10000) {
    }
    QVERIFY2(program.state() == QProcess::Running,
             qPrintable("the program ended: " + program.readAllStandardError()));
    QVERIFY2(shown(), "no window shown within 10 s");

    // The window at its own size, with the menu bar above the 511 x 392 client area.
    QCOMPARE(window.width(), 511);
    QVERIFY2(window.height() > 392 && window.height() < 392 + 40,
             qPrintable(QString::number(window.height())));
    // Not mirrored: the Help menu's caption starts at the left of the menu bar, whose
    // middle, in either direction, is bare.
    const int menuBar = window.height() - 392;
    const int background = qGray(window.pixel(window.width() / 2, menuBar / 2));
    int left = window.width();
    int right = -1;
    for (int y = 0; y < menuBar; ++y)
        for (int x = 0; x < window.width(); ++x)
            if (std::abs(qGray(window.pixel(x, y)) - background) > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(left < 40 && right > left && right < 160,
             qPrintable(QStringLiteral("menu caption from x %1 to %2").arg(left).arg(right)));
    // No style sheet from the command line.
    QPoint magenta(-1, -1);
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixelColor(x, y) == QColor(255, 0, 255))
                magenta = {x, y};
    QVERIFY2(magenta.x() < 0,
             qPrintable(QStringLiteral("magenta at %1, %2").arg(magenta.x()).arg(magenta.y())));
}

void TestApplication::noDisplay_data()
{
    // A display number with no X server behind it.
    int unused = 900;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;
    const QString display = QStringLiteral(":%1").arg(unused);

    // The environment the program starts in, and what the toolkit's own reason must name.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("reason");
    QTest::newRow("no display variable set") << QStringList() << QStringList{"\"xcb\""};
    QTest::newRow("X display that cannot be opened")
        << QStringList{"DISPLAY=" + display}
        << QStringList{"could not connect to display " + display, "\"xcb\""};
    QTest::newRow("platform plugin not installed")
        << QStringList{"QT_QPA_PLATFORM=no-such-platform", "DISPLAY=" + display}
        << QStringList{"Could not find the Qt platform plugin \"no-such-platform\"",
                       "Available platform plugins are:", "xcb"};
    // With Qt's Wayland platform installed it finds no compositor; without it,
    // the plugin itself is missing. Either way the toolkit names the plugin.
    QTest::newRow("Wayland asked for, no compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=no-such-compositor"}
        << QStringList{"Qt platform plugin \"wayland\""};
    // In a Wayland session the program tries X first, then Wayland, and tells of both.
    QTest::newRow("Wayland session, no server reachable")
        << QStringList{"WAYLAND_DISPLAY=no-such-compositor", "DISPLAY=" + display}
        << QStringList{"could not connect to display " + display, "\"wayland\""};
}

void TestApplication::noDisplay()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, reason);

    // The toolkit picks its default platform, as on a user's machine.
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "QT_MESSAGE_PATTERN"})
        settings.remove(QString::fromLatin1(name));
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &setting : environment)
        settings.insert(setting.section(QLatin1Char('='), 0, 0),
                        setting.section(QLatin1Char('='), 1));

    QProcess program;
    program.setProcessEnvironment(settings);
    program.start(POCHETA_EXE, {});
    QVERIFY2(program.waitForFinished(20000), "pocheta did not end without a display");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // The program's own line first, then the toolkit's reason, ending with its last word.
    const QString error = QString::fromUtf8(program.readAllStandardError());
    const QString ownLine = QString::fromUtf8(NoDisplayMessage()) + QLatin1Char('\n');
    QVERIFY2(error.startsWith(ownLine), qPrintable(error));
    const QString toolkit = error.mid(ownLine.size());
    for (const QString &part : reason)
        QVERIFY2(toolkit.contains(part), qPrintable("\"" + part + "\" not in: " + toolkit));
    QVERIFY2(toolkit.contains("no Qt platform plugin could be initialized"), qPrintable(toolkit));
    QCOMPARE(error.count(QString::fromUtf8(NoDisplayMessage())), 1);
}

// What the toolkit says while it starts is held back in case the start fails;
// after a good start it reaches standard error once, and what it says later
// reaches it too. A style that does not exist makes the toolkit warn as it
// starts; the minimal platform tells of every picture it saves once the window shows.
void TestApplication::startUpMessagesAfterAGoodStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert("QT_QPA_PLATFORM", "minimal");
    environment.insert("QT_DEBUG_BACKINGSTORE", "1");
    environment.insert("QT_STYLE_OVERRIDE", "no-such-style");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(POCHETA_EXE, {});
    QVERIFY2(program.waitForStarted(5000), qPrintable(program.errorString()));
    auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished(5000);
    });

    const QString duringStart = QStringLiteral("invalid style override 'no-such-style'");
    const QString later = QStringLiteral("saving contents to output0000.png");
    QString error;
    QElapsedTimer clock;
    clock.start();
    while (!error.contains(later) && clock.elapsed() < 10000) {
        if (program.waitForFinished(50))
            break;
        error += QString::fromLocal8Bit(program.readAllStandardError());
    }
    error += QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.state() == QProcess::Running, qPrintable("the program ended: " + error));
    QVERIFY2(error.contains(later), qPrintable("no later message within 10 s: " + error));
    QCOMPARE(error.count(duringStart), 1);
    QVERIFY2(error.indexOf(duringStart) < error.indexOf(later), qPrintable(error));
    QVERIFY2(!error.contains(QString::fromUtf8(NoDisplayMessage())), qPrintable(error));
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
    QPointer<QWidget> help;
    {
        // The bare name, found in the working folder as a user's copy would be.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QFileInfo(QStringLiteral(POCHETA_HELP_FILE)).absolutePath());
        auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        auto app = StartUp();
        QTimer::singleShot(0, app.get(), [&] {
            Control<QAction>(MainWindow(), "Tutorial1")->trigger();
            help = app->Help().window();
            auto *browser = help ? help->findChild<QTextBrowser *>("HelpBrowser") : nullptr;
            helpWasOpen = help && help->isVisible() && browser &&
                          browser->toPlainText().contains(QStringLiteral("目次"));
            if (byMenu)
                Control<QAction>(MainWindow(), "Exit1")->trigger();
            else
                MainWindow()->close();
        });
        code = RunBounded(*app);
        // The help window lives until the application object goes.
        QVERIFY(app->Help().window());
    }
    QVERIFY(helpWasOpen);
    QVERIFY2(code != -1, "the program did not end within 10 s of being closed");
    QCOMPARE(code, 0);
    QVERIFY(help.isNull());
}

void TestApplication::missingHelpFile()
{
    auto app = StartUp(QStringLiteral("NoSuchHelpFile.hlp"));
    ModalWatchdog watchdog;
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    Control<QLineEdit>(MainWindow(), "XEdit1")->setText("2.0");
    Control<QAction>(MainWindow(), "Tutorial1")->trigger();
    QVERIFY(Application()->Help().window());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::qWait(20);
    QVERIFY(watchdog.records.isEmpty());
    QVERIFY(MainWindow()->isEnabled());
    QCOMPARE(Control<QLineEdit>(MainWindow(), "XEdit1")->text(), QString("2.0"));
    // Still usable: a press runs.
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText("1000");
    Press();
    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(watchdog.records.first().objectName, QString("ExceptionBox"));
}

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
