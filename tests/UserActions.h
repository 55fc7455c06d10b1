#pragma once

#include <QComboBox>

namespace pocheta::test {

// What the user's pick from a role box's opened list does: select, then report the activation.
inline void Pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace pocheta::test
