/*
 * Keeps the application's palette if the design's fixed colours stand out on it, and otherwise
 * replaces it with a light one. KeepReadableFace stores the current palette, then tests it;
 * DesktopPalette hands back the stored one, so it gives the desktop's colours only after that
 * call.
 */
#include "ReadableFace.h"

#include "desktop/Contrast.h"
#include "forms/Colors.h"

#include <QApplication>

namespace pocheta {

namespace {

constexpr double ReadableContrast = 3.0;

// One pair below the limit fails the whole palette. On a black face navy gives about (0.016 +
// 0.05) / 0.05 = 1.3, so that face fails at the first colour.
bool DesignColoursReadableOn(const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Active, QPalette::Window);
    for (const QColor &text : {colors::Navy, colors::Green, colors::Blue, colors::Red,
                               palette.color(QPalette::Active, QPalette::WindowText)}) {
        if (ContrastRatio(text, face) < ReadableContrast)
            return false;
    }
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    if (ContrastRatio(colors::Blue, button) < ReadableContrast)
        return false;
    return ContrastRatio(palette.color(QPalette::Active, QPalette::Text),
                         palette.color(QPalette::Active, QPalette::Base)) >= ReadableContrast;
}

// Button face grey, black text on white fields, as the design's platform draws them.
QPalette LightFace()
{
    const QColor face(0xef, 0xef, 0xef);
    // The arguments are window text, window, light, dark, mid, text and base.
    QPalette palette(Qt::black, face, Qt::white, QColor(0x9f, 0x9f, 0x9f), QColor(0xb8, 0xb8, 0xb8),
                     Qt::black, Qt::white);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0, 0, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xff, 0, 0xff));
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));
    const QColor disabledText(0x78, 0x78, 0x78);
    // The disabled colours come last: setColor without a group writes every group and would
    // overwrite them.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    palette.setColor(QPalette::Disabled, QPalette::Window, face);
    return palette;
}

QPalette &SavedDesktopPalette()
{
    static QPalette palette;
    return palette;
}

} // namespace

QPalette DesktopPalette()
{
    return SavedDesktopPalette();
}

void KeepReadableFace()
{
    // Saved before setPalette, which changes what QApplication::palette() returns.
    SavedDesktopPalette() = QApplication::palette();
    if (!DesignColoursReadableOn(QApplication::palette()))
        QApplication::setPalette(LightFace());
}

} // namespace pocheta
