#pragma once

#include "base/Exception.h"

#include <QString>

class QWidget;

namespace pocheta {

// The standard exception display: a message box captioned `title` with the
// exception's message, the critical icon and one OK button. Other windows take
// no input while it is shown.
void ShowExceptionBox(QWidget *owner, const QString &title, const Exception &exception);

} // namespace pocheta
