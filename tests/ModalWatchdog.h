#pragma once

#include "Application.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace pocheta::test {

// What a modal window showed when the watchdog found it.
struct ModalRecord {
    QString objectName;
    QString title;
    QStringList lines; // the error dialog's two lines, or a message box's text
    int icon = 0;      // QMessageBox::Icon for message boxes
    int buttons = 0;   // number of buttons of a message box
};

// Closes every modal window a test opens, so that nothing waits for a user,
// and records what each one showed. Message boxes and the dialogs are closed
// with their OK buttons; one of them shown without modality is closed all the
// same, so that a test of modality fails instead of hanging.
class ModalWatchdog : public QObject {
    Q_OBJECT

public:
    // A short interval makes tests that open many dialogs fast; 0 polls whenever the
    // dialog's event loop is idle.
    explicit ModalWatchdog(QObject *parent = nullptr, int intervalMs = 5);

    QList<ModalRecord> records;
    // Runs with the modal window before it is closed.
    std::function<void(QWidget *)> inspect;

private:
    void poll();

    QTimer timer_;
};

} // namespace pocheta::test

// A test main for window tests: one application object for the whole run, set
// up as start-up sets it up; tests create the forms themselves.
#define POCHETA_GUI_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        pocheta::TApplication app(argv[0]);                                                        \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
