#include "help/HelpBrowser.h"

#include <QAccessible>
#include <QTextCursor>

namespace pocheta {

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    // Without a keyboard caret the arrow keys only scroll, and a screen reader
    // has no line to read.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

bool HelpBrowser::focusNextPrevChild(bool next)
{
    const int before = textCursor().position();
    if (!QTextBrowser::focusNextPrevChild(next))
        return false;
    // Tab moved from link to link inside the text, selecting the next one.
    const QTextCursor cursor = textCursor();
    if (cursor.position() != before) {
        QAccessibleTextCursorEvent caret(this, cursor.position());
        QAccessible::updateAccessibility(&caret);
    }
    QAccessibleTextSelectionEvent selection(this, cursor.selectionStart(), cursor.selectionEnd());
    QAccessible::updateAccessibility(&selection);
    return true;
}

} // namespace pocheta
