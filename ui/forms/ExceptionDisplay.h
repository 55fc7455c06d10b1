#pragma once

#include <QString>

class QWidget;

namespace pocheta {

// The standard exception display: a message box captioned `title` with `text`,
// the critical icon and one OK button. Other windows take no input while it is shown.
void ShowExceptionBox(QWidget *owner, const QString &title, const QString &text);

} // namespace pocheta
