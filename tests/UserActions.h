#pragma once

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace pocheta::test {

// What the user's pick from a role box's opened list does: select, then report the activation.
inline void Pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Typing over a role box's text. Japanese text arrives from the input method as committed strings.
inline void TypeInto(QComboBox *box, const QString &text)
{
    box->lineEdit()->clear();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box->lineEdit(), &event);
}

} // namespace pocheta::test
