/*
 * Finds the application, its main window and that window's dialogs, each step building on the one
 * before and passing a null on.
 */
#include "Forms.h"

namespace pocheta::test {

TApplication *Application()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

TMainForm *MainWindow()
{
    const TApplication *app = Application();
    return app ? app->MainWindow() : nullptr;
}

TErrDlg *ErrorDialog()
{
    const TMainForm *main = MainWindow();
    // The null name matches any object name, so the type alone selects the dialog.
    return main ? main->findChild<TErrDlg *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TAboutBox *AboutDialog()
{
    const TMainForm *main = MainWindow();
    return main ? main->findChild<TAboutBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace pocheta::test
