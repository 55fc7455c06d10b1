/*
 * Adds number and Latin input hints to each given field, keeping the hints it already has.
 */
#include "NumberInputHints.h"

#include <QLineEdit>

namespace pocheta {

void AskForHalfWidthDigits(const QList<QLineEdit *> &numberFields)
{
    for (QLineEdit *edit : numberFields)
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhPreferNumbers |
                                  Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
}

} // namespace pocheta
