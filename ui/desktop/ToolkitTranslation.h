#pragma once

class QApplication;

namespace pocheta {

// Loads the toolkit's own Japanese texts (context menus, standard buttons),
// whatever the locale: the whole program speaks Japanese.
void LoadToolkitTranslation(QApplication &app);

} // namespace pocheta
