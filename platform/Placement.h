#pragma once

class QScreen;
class QWidget;

namespace pocheta {

// Moves a top-level window so that it stands in the middle of the usable area of `screen`.
void CentreOnScreen(QWidget *window, const QScreen *screen);

} // namespace pocheta
