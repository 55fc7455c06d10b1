#include "FixedDialog.h"

#include "desktop/Placement.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

namespace pocheta {

FixedDialog::FixedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{}

void FixedDialog::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    const bool closing = !visible && isVisible();
    if (opening) {
        activeBefore_ = QApplication::activeWindow();
        setFixedSize(size());
        QStringList captions;
        for (QLabel *label : findChildren<QLabel *>()) {
            if (!label->pixmap().isNull() || label->isHidden())
                continue;
            // A wrapped text takes the width its layout gives it.
            if (!label->wordWrap())
                label->adjustSize();
            captions << label->text();
        }
        // A screen reader reads out what the dialog says as it opens.
        setAccessibleDescription(captions.join(QLatin1Char('\n')));
        if (lastPosition_) {
            move(*lastPosition_);
        } else {
            CentreOnScreen(this, parentWidget() ? parentWidget()->screen()
                                                : QGuiApplication::primaryScreen());
        }
    } else if (!visible && isVisible()) {
        lastPosition_ = pos();
    }
    QDialog::setVisible(visible);
    // Not every desktop hands the focus back to the window the dialog came from.
    if (closing && activeBefore_ && activeBefore_->isVisible())
        activeBefore_->activateWindow();
    if (opening) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape is swallowed here, since QDialog would close on it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pocheta
