#pragma once

#include <QFont>
#include <QString>

namespace pocheta {

// The faces the windows are designed with. Where they are not installed the
// substitutions below stand in for them.
inline const QString ProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString FixedGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString HeavyGothic = QStringLiteral("ＤＦＰ特太ゴシック体");

// Maps the design faces to installed Japanese faces. Call once, before any window is built.
void InstallFontSubstitutions();

// A font of `face` whose characters are `pixelSize` pixels high.
QFont DesignFont(const QString &face, int pixelSize, bool bold = false);

} // namespace pocheta
