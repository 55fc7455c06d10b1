/*
 * Sets the largest int as maximum length on the line edits that exist at the call.
 */
#include "UnlimitedLength.h"

#include <QLineEdit>

#include <limits>

namespace pocheta {

void LiftLengthLimits(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace pocheta
