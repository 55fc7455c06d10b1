/*
 * Builds and tears down the application's forms around each test, and drives the main window's
 * controls to bring up a named dialog. The forms come first, since placing, showing and waiting
 * all act on the main window.
 */
#include "WindowFixture.h"

#include "Forms.h"
#include "MainWindowDriver.h"

#include "desktop/Placement.h"

#include <QTest>

namespace pocheta::test {

WindowFixture::WindowFixture(WindowSetup setup) : setup_(setup) {}

void WindowFixture::init()
{
    Application()->CreateForms();
    // Asks whether an interval was given, not its value: 0 still creates a watchdog.
    if (setup_.watchdogMs)
        watchdog_ = new ModalWatchdog(this, *setup_.watchdogMs);
    if (setup_.centre)
        CentreOnScreen(MainWindow(), MainWindow()->screen());
    // A window that stays hidden ignores the activation and waiting settings.
    if (!setup_.show)
        return;
    MainWindow()->show();
    if (setup_.activate)
        MainWindow()->activateWindow();
    if (setup_.waitActive)
        QVERIFY2(QTest::qWaitForWindowActive(MainWindow(), setup_.waitMs),
                 "the main window did not become active");
    else
        QVERIFY2(QTest::qWaitForWindowExposed(MainWindow(), setup_.waitMs),
                 "the main window was not drawn");
}

void WindowFixture::cleanup()
{
    // The fixture, its parent, outlives the test, so an undeleted watchdog would poll on into
    // later tests.
    delete watchdog_;
    watchdog_ = nullptr;
    delete Application()->Help().window();
    Application()->DestroyForms();
}

void OpenDialog(const QString &name)
{
    if (name == QLatin1String("TErrDlg")) {
        Press();
    } else if (name == QLatin1String("TQrCodeDlg")) {
        Fill(WorkedExample());
        Press();
        Control<QAction>(MainWindow(), "ShowResultsCode")->trigger();
    } else if (name == QLatin1String("TAboutBox")) {
        Control<QAction>(MainWindow(), "About1")->trigger();
    } else if (name == QLatin1String("ExceptionBox")) {
        Control<QLineEdit>(MainWindow(), "YenEdit")->setText(QStringLiteral("10000"));
        Press();
    } else {
        // Ends the whole run, so a mistyped name cannot pass unnoticed.
        qFatal("no dialog %s", qPrintable(name));
    }
}

} // namespace pocheta::test
