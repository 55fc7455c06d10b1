#include "SelectOnFocus.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace pocheta {

SelectOnFocus::SelectOnFocus(QWidget *window) : QObject(window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    // An editable box passes its focus events straight to its field, past any filter.
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (box->isEditable())
            box->installEventFilter(this);
    }
    if (auto *first = qobject_cast<QLineEdit *>(window->focusWidget()))
        first->selectAll();
}

bool SelectOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (auto *box = qobject_cast<QComboBox *>(watched))
            edit = box->lineEdit();
        // A click places the cursor; a context menu or another window coming
        // back leaves the selection as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (edit && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            edit->selectAll();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
