#include "Forms.h"

namespace pocheta::test {

TMainForm *MainWindow()
{
    const TApplication *app = TApplication::Instance();
    return app ? app->MainWindow() : nullptr;
}

TErrDlg *ErrorDialog()
{
    const TMainForm *main = MainWindow();
    return main ? main->findChild<TErrDlg *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TAboutBox *AboutDialog()
{
    const TMainForm *main = MainWindow();
    return main ? main->findChild<TAboutBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace pocheta::test
