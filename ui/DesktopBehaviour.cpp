#include "DesktopBehaviour.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace pocheta {

namespace {

// Widest role text, with the room the list's frame, item margins and scroll bar take.
int ListWidth(const QComboBox *box)
{
    const QAbstractItemView *view = box->view();
    int widest = view->sizeHintForColumn(0);
    const QFontMetrics metrics(view->font());
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    const int margins = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return widest + margins + scrollBar + 2 * view->frameWidth() + 8;
}

} // namespace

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
        // Two roles differ only in their middle: the open list shows each in full.
        box->view()->setTextElideMode(Qt::ElideNone);
        box->view()->setMinimumWidth(std::max(box->width(), ListWidth(box)));
        roleTexts_ << box->lineEdit();
        // Queued: the box puts the caret at the end of the picked text after reporting it.
        connect(box, &QComboBox::activated, this, &DesktopBehaviour::ShowStartOfText,
                Qt::QueuedConnection);
    }
    // The field that has the focus when the window first shows starts selected.
    if (auto *first = qobject_cast<QLineEdit *>(window->focusWidget()))
        first->selectAll();
}

// A picked role shows its beginning, where the words that tell roles apart stand.
void DesktopBehaviour::ShowStartOfText()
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
