#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace pocheta {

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
