/*
 * Gives dialogs a fixed size and a remembered place. Showing a hidden dialog freezes its size,
 * fits its labels and positions it; hiding it stores the position for the next showing.
 */
#include "FixedDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace pocheta {

FixedDialog::FixedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
}

void FixedDialog::setVisible(bool visible)
{
    // A call on a dialog already on screen changes neither size nor place.
    if (visible && !isVisible()) {
        setFixedSize(size());
        for (QLabel *label : findChildren<QLabel *>()) {
            if (!label->wordWrap() && label->pixmap().isNull())
                label->adjustSize();
        }
        if (lastPosition_) {
            move(*lastPosition_);
        } else {
            const QScreen *screen =
                parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    } else if (!visible && isVisible()) {
        // The position is read while the window is still up, before the base class hides it.
        lastPosition_ = pos();
    }
    QDialog::setVisible(visible);
}

void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the key ends it here, so QDialog does not close the dialog on it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pocheta
