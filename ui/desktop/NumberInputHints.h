#pragma once

#include <QList>

class QLineEdit;

namespace pocheta {

// Asks an input method for half-width Latin digits in `numberFields`: a
// Japanese input method left in full-width mode would type digits no field
// reads. Not every input method heeds the hints; HalfWidthCommit narrows what
// they commit all the same.
void AskForHalfWidthDigits(const QList<QLineEdit *> &numberFields);

} // namespace pocheta
