#pragma once

#include "ModalWatchdog.h"

#include <QObject>
#include <QString>

#include <optional>

namespace pocheta::test {

// How a window suite meets the main window at the start of each test.
struct WindowSetup {
    // The interval of a watchdog that closes every dialog a test opens and
    // records what it showed; none for suites that open no dialog.
    std::optional<int> watchdogMs{};
    // Centred on its screen as start-up places it, before it shows.
    bool centre = false;
    bool show = false;
    // Asked to become the active window as it shows.
    bool activate = false;
    // Waits until the window is active rather than until it is drawn.
    bool waitActive = false;
    int waitMs = 5000;
};

// The base of a window suite: before each test a fresh main window, made as
// start-up makes it and set up as `WindowSetup` says; after it, the windows go
// with their watchdog and any help window the test opened. A suite that needs
// more calls these from its own init() and cleanup().
class WindowFixture : public QObject {
    Q_OBJECT

protected:
    explicit WindowFixture(WindowSetup setup = {});

    // The watchdog of the running test, or null without one.
    ModalWatchdog *watchdog() const { return watchdog_; }

protected slots:
    void init();
    void cleanup();

private:
    WindowSetup setup_;
    ModalWatchdog *watchdog_ = nullptr;
};

// Opens the dialog called `name` the way a user meets it: "TErrDlg", the error
// dialog of a press on the empty sheet; "TQrCodeDlg", the QR code of the worked
// example's settlement from its command; "TAboutBox", from the Help menu;
// "ExceptionBox", the exception display of a bill shared by nobody.
void OpenDialog(const QString &name);

} // namespace pocheta::test
