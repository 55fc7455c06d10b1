#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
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

// Colours of the design palette.
namespace colors {
inline const QColor Navy{0, 0, 128};
inline const QColor Green{0, 128, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Red{255, 0, 0};
} // namespace colors

// Gives `widget` its own `color` for `role`, in every colour group.
void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

} // namespace pocheta
