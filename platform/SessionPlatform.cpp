/*
 * Makes Qt try X11 first and Wayland second, but only in a Wayland session that has DISPLAY set
 * and no platform named.
 */
#include "SessionPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace pocheta {

void PreferDesktopFrames()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

} // namespace pocheta
