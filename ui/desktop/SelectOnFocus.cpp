#include "DesktopBehaviour.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace pocheta {

DesktopBehaviour::DesktopBehaviour(QWidget *window, const QList<QLineEdit *> &numberFields,
                                   const QList<QComboBox *> &roleBoxes)
    : QObject(window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        // The toolkit's default stops typing at 32,767 characters; the fields have no limit.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->installEventFilter(this);
    }
    // An editable box passes its focus events straight to its field, past any filter.
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (box->isEditable())
            box->installEventFilter(this);
    }
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(this);
    // A Japanese input method left in full-width mode would type digits no field reads.
    for (QLineEdit *edit : numberFields)
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhPreferNumbers |
                                  Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    for (QComboBox *box : roleBoxes) {
        roleTexts_ << box->lineEdit();
        // Queued: the box puts the caret at the end of the picked text after reporting it.
        connect(box, &QComboBox::activated, this, &DesktopBehaviour::showStartOfText,
                Qt::QueuedConnection);
    }
    // The field that has the focus when the window first shows starts selected.
    if (auto *first = qobject_cast<QLineEdit *>(window->focusWidget()))
        first->selectAll();
}

// A picked role shows its beginning, where the words that tell roles apart stand.
void DesktopBehaviour::showStartOfText()
{
    if (auto *box = qobject_cast<QComboBox *>(sender()))
        box->lineEdit()->setCursorPosition(0);
}

bool DesktopBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (auto *box = qobject_cast<QComboBox *>(watched))
        edit = box->lineEdit();
    if (edit) {
        if (event->type() == QEvent::FocusIn) {
            // A click places the cursor; a context menu or another window coming
            // back leaves the selection as it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                edit->selectAll();
        } else if (event->type() == QEvent::FocusOut && roleTexts_.contains(edit)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                edit->setCursorPosition(0);
        }
    } else if (auto *button = qobject_cast<QPushButton *>(watched)) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if (enter && modifiers == Qt::NoModifier && button->isEnabled()) {
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
