/*
 * Centres a window by its outer frame, so the title bar and borders count too.
 */
#include "Placement.h"

#include <QScreen>
#include <QWidget>

namespace pocheta {

void CentreOnScreen(QWidget *window, const QScreen *screen)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace pocheta
