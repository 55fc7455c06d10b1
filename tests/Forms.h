#pragma once

// The program's windows as the tests meet them: the main window through the
// test run's application object that owns it, its dialogs and every control by
// the object name the forms give it, as screen readers and outside tools find them.

#include "Application.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "forms/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtGlobal>

namespace pocheta::test {

// The test run's application object, or null when it has none.
TApplication *Application();
// The main window of the running application, or null before CreateForms.
TMainForm *MainWindow();
// The main window's error dialog and About box, or null without a main window.
TErrDlg *ErrorDialog();
TAboutBox *AboutDialog();

// The control named `name` in `window`; a missing one ends the test run, since
// every test after it would only report the same broken set-up.
template <typename T> T *Control(const QObject *window, const char *name)
{
    T *control = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace pocheta::test
