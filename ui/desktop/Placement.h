#pragma once

#include <QMargins>

class QPoint;
class QRect;
class QScreen;
class QSize;
class QWidget;

namespace pocheta {

// The frame the window manager drew around a shown top-level window: how far
// it stands out of the window on each side; null when it has none (yet).
QMargins FrameMargins(const QWidget *window);

// Moves a top-level window so that its frame stands in the middle of the usable
// area of `screen`. A window not shown yet has no frame: the frame of another
// window stands in for it, and once the window manager has framed it the window
// is centred again by its own frame.
void CentreOnScreen(QWidget *window, const QScreen *screen);

// Where a window goes beside another: the top-left corner of its frame, of
// `frame`'s size, `gap` pixels to the right of `owner` (the other window's
// frame) when it fits there within `available`, else to its left; never off
// `available`, and level with the owner's top as far as that allows.
QPoint BesideOwner(const QRect &owner, const QSize &frame, int gap, const QRect &available);

} // namespace pocheta
