#include "HintPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace pocheta {

namespace {

// The toolkit's one hint window, while it shows.
QWidget *ShownHint()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible() &&
            window->objectName() == QLatin1String("qtooltip_label"))
            return window;
    }
    return nullptr;
}

// The control whose hint a hint request shows: the first one up from the
// widget under the pointer that has a hint, as the toolkit looks for it.
QWidget *HintOwner(QWidget *widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (!widget->toolTip().isEmpty())
            return widget;
    }
    return nullptr;
}

} // namespace

HintPlacement::HintPlacement(QObject *application) : QObject(application)
{
    // Elsewhere the hint moves, and moving it does not flicker.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        application->installEventFilter(this);
}

bool HintPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        QWidget *owner = HintOwner(static_cast<QWidget *>(watched));
        if (owner && owner != hinted_) {
            if (QWidget *hint = ShownHint())
                hint->hide();
        }
        if (owner)
            hinted_ = owner;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
