/*
 * Clicks a focused push button on Enter: one filter goes on the buttons the window has at
 * construction, and turns the key press into a click.
 */
#include "EnterOnButtons.h"

#include <QKeyEvent>
#include <QPushButton>

namespace pocheta {

EnterOnButtons::EnterOnButtons(QWidget *window) : QObject(window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(this);
}

bool EnterOnButtons::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, which would fail the test for no modifiers.
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier && button->isEnabled()) {
            if (!key->isAutoRepeat())
                button->click();
            // Repeats are swallowed too, so a held key goes no further.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
