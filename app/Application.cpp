#include "Application.h"

#include "platform/DisplayGuard.h"
#include "ui/AboutB.h"
#include "ui/Accessibility.h"
#include "ui/DesktopIntegration.h"
#include "ui/ErrD.h"
#include "ui/ExceptionDisplay.h"
#include "ui/Fonts.h"
#include "ui/HelpEngine.h"
#include "ui/MainF.h"
#include "ui/Placement.h"

#include <QEvent>
#include <QIcon>

#include <optional>
#include <string>

static void InitResources()
{
    Q_INIT_RESOURCE(pocheta);
}

namespace pocheta {

namespace {

// QApplication keeps references to argc and argv for its whole life.
int &ArgumentCount()
{
    static int count = 1;
    count = 1;
    return count;
}

char **Arguments(const char *programName)
{
    static std::string name;
    static char *arguments[2] = {nullptr, nullptr};
    name = programName ? programName : "pocheta";
    arguments[0] = name.data();
    return arguments;
}

} // namespace

TApplication::TApplication(const char *programName)
    : QApplication(ArgumentCount(), Arguments(programName))
{
    InitResources();
    setApplicationName(QStringLiteral("pocheta"));
    setApplicationVersion(QStringLiteral("1.1"));
    setDesktopFileName(QStringLiteral("org.pocheta.Pocheta"));
    // Only closing the main window ends the program; a help window left open does not keep it.
    setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    LoadToolkitTranslation(*this);
    KeepReadableFace();
    setFont(DesignFont(ProportionalGothic, 12));
    setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.xpm")));
    InstallAccessibility();
}

TApplication::~TApplication()
{
    if (!helpFile_.isEmpty())
        HelpCommand(HelpQuit, 0);
    DestroyForms();
}

TApplication *TApplication::Instance()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

void TApplication::CreateForms()
{
    DestroyForms();
    MainForm = new TMainForm;
    MainForm->installEventFilter(this);
    ErrDlg = new TErrDlg(MainForm);
    AboutBox = new TAboutBox(MainForm);
}

void TApplication::DestroyForms()
{
    delete AboutBox;
    AboutBox = nullptr;
    delete ErrDlg;
    ErrDlg = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

int TApplication::Run()
{
    if (MainForm) {
        CentreOnScreen(MainForm, MainForm->screen());
        MainForm->show();
    }
    return exec();
}

bool TApplication::HelpCommand(unsigned command, quintptr data)
{
    return HelpEngine::Instance().Run(MainForm, helpFile_, command, data);
}

void TApplication::ShowException(const Exception &exception)
{
    ShowExceptionBox(activeWindow(), title_, exception);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &exception) {
        ShowException(exception);
        return true;
    }
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program, however it was closed. The
    // loop ends without closing other windows: the help window goes when the
    // application object does.
    if (watched == MainForm && event->type() == QEvent::Close)
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    return QApplication::eventFilter(watched, event);
}

int RunGuarded(TApplication &app, const std::function<void()> &steps)
{
    try {
        steps();
    } catch (const Exception &exception) {
        app.ShowException(exception);
    }
    return 0;
}

int RunPocheta(const char *programName)
{
    std::optional<DisplayGuard> displayGuard(std::in_place);
    TApplication app(programName);
    displayGuard.reset();
    return RunGuarded(app, [&app] {
        app.SetTitle(QStringLiteral("Pocheta"));
        app.SetHelpFile(QStringLiteral("Pocheta.hlp"));
        app.CreateForms();
        app.Run();
    });
}

} // namespace pocheta
