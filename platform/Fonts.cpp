/*
 * Registers substitute families for three Gothic faces and builds fonts by face name, pixel size
 * and weight. The substitutions go into QFont's application-wide table, so a font from DesignFont
 * whose face is not installed can fall back on them. Within a list, earlier families are
 * preferred.
 */
#include "Fonts.h"

#include <QStringList>

namespace pocheta {

void InstallFontSubstitutions()
{
    // IPA faces come first: they are what Debian installs with the program.
    const QStringList proportional{"IPAPGothic", "IPA Pゴシック", "IPAexGothic", "VL PGothic",
                                   "TakaoPGothic", "Noto Sans CJK JP", "Noto Sans JP",
                                   "Source Han Sans JP", "IPAGothic"};
    const QStringList fixed{"IPAGothic", "IPAゴシック", "VL Gothic", "TakaoGothic",
                            "Noto Sans Mono CJK JP", "Noto Sans CJK JP", "IPAPGothic"};
    const QStringList heavy{"Noto Sans CJK JP Black", "Source Han Sans JP Heavy",
                            "IPAexGothic", "IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};
    QFont::insertSubstitutions(ProportionalGothic, proportional);
    QFont::insertSubstitutions(FixedGothic, fixed);
    QFont::insertSubstitutions(HeavyGothic, heavy);
}

QFont DesignFont(const QString &face, int pixelSize, bool bold)
{
    QFont font(face);
    // Pixels rather than points, so the size does not follow the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace pocheta
