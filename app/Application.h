#pragma once

#include "base/Exception.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

namespace pocheta {

class TMainForm;

// The application object: title, help file, the main window it owns (which
// owns the dialogs), and the standard exception display.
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

    // Creates the main window, which creates the error dialog and the About
    // box, in that order, replacing any earlier ones.
    void CreateForms();
    void DestroyForms();

    // The main window, or null before CreateForms.
    TMainForm *MainWindow() const { return mainForm_.get(); }

    // Shows the main window centred on the screen and runs the message loop.
    int Run();

    // Shows the contents of the application's help file beside the main window.
    bool ShowHelpContents();

    // Shows `exception` in the standard exception display.
    void ShowException(const Exception &exception);
    // Shows a failure whose display text is `text` in the standard exception display.
    void ShowFailure(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString title_;
    QString helpFile_;
    std::unique_ptr<TMainForm> mainForm_;
};

// Runs `steps` under the start-up guard: an Exception is shown by the standard
// display and ends the run. Always returns 0, the process exit code.
int RunGuarded(TApplication &app, const std::function<void()> &steps);

// Start-up, message loop and shutdown of the whole program. Without a display
// the process ends while the application object is made, with status 1.
int RunPocheta(const char *programName);

} // namespace pocheta
