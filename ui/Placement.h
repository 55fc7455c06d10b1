#pragma once

class QScreen;
class QWidget;

namespace pocheta {

// Moves a top-level window so that its frame stands in the middle of the usable
// area of `screen`. A window not shown yet has no frame: the frame of another
// window stands in for it, and once the window manager has framed it the window
// is centred again by its own frame.
void CentreOnScreen(QWidget *window, const QScreen *screen);

} // namespace pocheta
