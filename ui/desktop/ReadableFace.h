#pragma once

#include <QPalette>

namespace pocheta {

// The windows are drawn for a light face: their fixed navy, green, blue and red
// texts and cyan fields need one. A desktop palette on which those colours
// would not stay readable gives way to the light face the design was drawn for.
void KeepReadableFace();

// The palette the desktop gave, before KeepReadableFace.
QPalette DesktopPalette();

} // namespace pocheta
