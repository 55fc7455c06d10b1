#pragma once

namespace pocheta {

// Gives the program's windows and controls the roles and names a screen
// reader needs where the toolkit's defaults fall short. Call once, after the
// application object exists and before any window is created.
void InstallAccessibility();

} // namespace pocheta
