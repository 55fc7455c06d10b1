#pragma once

#include "Program.h"
#include "base/Exception.h"
#include "help/HelpEngine.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

namespace pocheta {

class TMainForm;

// The application object: title, help file and the help engine that shows it,
// the main window it owns (which owns the dialogs), and the standard exception
// display.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // The command line is not for the program nor for Qt: only the program
    // name reaches the toolkit. The title is the program's; the help file is
    // the program's unless a test names another.
    explicit TApplication(const char *programName,
                          QString helpFile = QString::fromLatin1(HelpFileName));
    ~TApplication() override;

    QString Title() const { return title_; }
    QString HelpFile() const { return helpFile_; }
    // The engine that shows the help window; it closes that window as the
    // application object goes.
    HelpEngine &Help() { return help_; }

    // Creates the main window, which creates the error dialog and the About
    // box, in that order, replacing any earlier ones. The main window is given
    // the help command and the exception display; the help window's owner is
    // the main window.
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
    const QString title_;
    const QString helpFile_;
    HelpEngine help_;
    std::unique_ptr<TMainForm> mainForm_;
};

// Runs `steps` under the start-up guard: an Exception is shown by the standard
// display and ends the run. Always returns 0, the process exit code.
int RunGuarded(TApplication &app, const std::function<void()> &steps);

} // namespace pocheta
