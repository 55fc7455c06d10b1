#include "Application.h"

#include "Utf8.h"
#include "accessibility/Accessibility.h"
#include "base/Version.h"
#include "desktop/HintPlacement.h"
#include "desktop/Placement.h"
#include "desktop/ReadableFace.h"
#include "desktop/ToolkitTranslation.h"
#include "forms/ExceptionDisplay.h"
#include "forms/Fonts.h"
#include "forms/MainF.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

#include <string>
#include <utility>

#include "MAINICON.xpm"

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

TApplication::TApplication(const char *programName, QString helpFile)
    : QApplication(ArgumentCount(), Arguments(programName)),
      title_(QString::fromLatin1(ProgramTitle)), helpFile_(std::move(helpFile))
{
    InitResources();
    setApplicationName(QStringLiteral("pocheta"));
    setApplicationVersion(FromUtf8(Version));
    setDesktopFileName(QStringLiteral("org.pocheta.Pocheta"));
    // Only closing the main window ends the program; a help window left open does not keep it.
    setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    LoadToolkitTranslation(*this);
    KeepReadableFace();
    setFont(DesignFont(ProportionalGothic, 12));
    // From the image compiled in: an icon read from a file name first has the
    // toolkit look for icon engine plugins, which start-up can do without.
    setWindowIcon(QIcon(QPixmap(MAINICON)));
    InstallAccessibility();
    new HintPlacement(this);
}

TApplication::~TApplication()
{
    if (!helpFile_.isEmpty())
        help_.quit(helpFile_);
    DestroyForms();
}

void TApplication::CreateForms()
{
    DestroyForms();
    MainFormCommands commands;
    commands.ShowHelp = [this] { ShowHelpContents(); };
    commands.ShowFailure = [this](const QString &text) { ShowFailure(text); };
    mainForm_ = std::make_unique<TMainForm>(std::move(commands));
    mainForm_->setWindowTitle(title_);
    mainForm_->installEventFilter(this);
}

void TApplication::DestroyForms()
{
    mainForm_.reset();
}

int TApplication::Run()
{
    if (mainForm_) {
        CentreOnScreen(mainForm_.get(), mainForm_->screen());
        mainForm_->show();
    }
    return exec();
}

bool TApplication::ShowHelpContents()
{
    return help_.showContents(mainForm_.get(), helpFile_);
}

void TApplication::ShowException(const Exception &exception)
{
    ShowFailure(QString::fromStdString(ExceptionDisplayText(exception.Message())));
}

void TApplication::ShowFailure(const QString &text)
{
    // The box belongs to the window the user is in; when none has the focus yet
    // (a press queued as the window appears), to the main window, so that it
    // cannot open behind it.
    QWidget *owner = activeWindow();
    if (!owner)
        owner = mainForm_.get();
    ShowExceptionBox(owner, title_, text);
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program, however it was closed. The
    // loop ends without closing other windows: the help window goes when the
    // application object does.
    if (watched == mainForm_.get() && event->type() == QEvent::Close)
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

} // namespace pocheta
