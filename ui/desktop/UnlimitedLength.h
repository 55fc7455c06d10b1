#pragma once

class QWidget;

namespace pocheta {

// The toolkit's default stops typing at 32,767 characters; the fields of
// `window`, role boxes included, take text of any length.
void LiftLengthLimits(QWidget *window);

} // namespace pocheta
