#pragma once

class QString;
class QWidget;

namespace pocheta {

// Gives the program's windows and controls the roles and names a screen
// reader needs where the toolkit's defaults fall short. Call once, after the
// application object exists and before any window is created.
void InstallAccessibility();

// Makes `text` the accessible description of `widget` and tells assistive
// technology about it, also when it is the same text as before, so a screen
// reader speaks it where the user is.
void Announce(QWidget *widget, const QString &text);

} // namespace pocheta
