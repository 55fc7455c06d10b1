#include "RoleTextStart.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace pocheta {

RoleTextStart::RoleTextStart(const QList<QComboBox *> &roleBoxes, QObject *parent) : QObject(parent)
{
    for (QComboBox *box : roleBoxes) {
        // An editable box passes its focus events straight to its field, past any filter.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        // Queued: the box puts the caret at the end of the picked text after reporting it.
        connect(box, &QComboBox::activated, this, &RoleTextStart::showStartOfText,
                Qt::QueuedConnection);
    }
}

void RoleTextStart::showStartOfText()
{
    if (auto *box = qobject_cast<QComboBox *>(sender()))
        box->lineEdit()->setCursorPosition(0);
}

bool RoleTextStart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (auto *box = qobject_cast<QComboBox *>(watched))
            edit = box->lineEdit();
        // A context menu or another window coming back leaves the caret where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (edit && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            edit->setCursorPosition(0);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
