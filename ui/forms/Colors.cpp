/*
 * Changes one role in a copy of the widget's palette and sets the copy back.
 */
#include "Colors.h"

#include <QWidget>

namespace pocheta {

void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace pocheta
