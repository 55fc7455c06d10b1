#pragma once

#include "base/Exception.h"

#include <QApplication>
#include <QString>

#include <functional>

namespace pocheta {

// The application object: title, help file, the three windows it owns, and the
// exception display around every event the program handles.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // The command line is not for the program nor for Qt: only the program
    // name reaches the toolkit.
    explicit TApplication(const char *programName);
    ~TApplication() override;

    static TApplication *Instance();

    QString Title() const { return title_; }
    void SetTitle(const QString &title) { title_ = title; }
    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString &helpFile) { helpFile_ = helpFile; }

    // Creates MainForm, ErrDlg and AboutBox, in that order, replacing any earlier ones.
    void CreateForms();
    void DestroyForms();

    // Shows the main window centred on the screen and runs the message loop.
    int Run();

    // Passes a help request for the application's help file to the help
    // engine, with the main window as owner.
    bool HelpCommand(unsigned command, quintptr data);

    void ShowException(const Exception &exception);

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString title_;
    QString helpFile_;
};

// Runs `steps` under the start-up guard: an Exception is shown by the standard
// display and ends the run. Always returns 0, the process exit code.
int RunGuarded(TApplication &app, const std::function<void()> &steps);

// Start-up, message loop and shutdown of the whole program. Without a display
// the process ends while the application object is made, with status 1.
int RunPocheta(const char *programName);

} // namespace pocheta
