#pragma once

class QColor;

namespace pocheta {

// The contrast ratio of two colours as the WCAG define it, from 1 (the same
// luminance) to 21 (black on white), whichever of the two is lighter.
double ContrastRatio(const QColor &a, const QColor &b);

} // namespace pocheta
