#pragma once

namespace pocheta {

// Picks the X11 platform (XWayland) in a Wayland session that has an X
// server beside it, unless the user named a platform (QT_QPA_PLATFORM).
// Under Wayland, Qt 6.4 draws the title bar itself, with minimise and
// maximise buttons on every window, fixed or modal; GNOME draws frames only
// for X windows, and it draws them with the buttons each window asks for,
// keeping a modal report with its window. Wayland stays the fallback when the
// X server cannot be reached. Must run before the application object is made.
void PreferDesktopFrames();

} // namespace pocheta
