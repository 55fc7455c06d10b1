#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace pocheta {

namespace {

// The installed family that stands in for each design face. Asking for a face
// that is not installed makes the toolkit search the system's fallbacks first,
// for every font of that face; settling the family once spares start-up that.
QHash<QString, QString> &StandIns()
{
    static QHash<QString, QString> standIns;
    return standIns;
}

// The design face when the system has it, or an alias the system's font
// configuration gives it; otherwise the first of its substitutes that is
// installed. Substitutes are looked up in the list of installed families:
// asking the font configuration about each name took about 5 % of start-up.
QString FirstInstalled(const QString &face, const QStringList &installed)
{
    if (QFontDatabase::hasFamily(face))
        return face;
    for (const QString &substitute : QFont::substitutes(face)) {
        if (installed.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    }
    return face;
}

} // namespace

void InstallFontSubstitutions()
{
    // IPA faces come first: they are what Debian installs with the program.
    const QStringList proportional{"IPAPGothic",   "IPA Pゴシック",      "IPAexGothic",
                                   "VL PGothic",   "TakaoPGothic",       "Noto Sans CJK JP",
                                   "Noto Sans JP", "Source Han Sans JP", "IPAGothic"};
    const QStringList fixed{"IPAGothic",   "IPAゴシック",           "VL Gothic",
                            "TakaoGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP",
                            "IPAPGothic"};
    const QStringList heavy{"Noto Sans CJK JP Black",
                            "Source Han Sans JP Heavy",
                            "IPAexGothic",
                            "IPAPGothic",
                            "Noto Sans CJK JP",
                            "IPAGothic"};
    QFont::insertSubstitutions(ProportionalGothic, proportional);
    QFont::insertSubstitutions(FixedGothic, fixed);
    QFont::insertSubstitutions(HeavyGothic, heavy);
    const QStringList installed = QFontDatabase::families();
    for (const QString &face : {ProportionalGothic, FixedGothic, HeavyGothic})
        StandIns().insert(face, FirstInstalled(face, installed));
}

QFont DesignFont(const QString &face, int pixelSize, bool bold)
{
    QFont font(StandIns().value(face, face));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace pocheta
