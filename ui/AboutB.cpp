#include "AboutB.h"

#include "ui/Fonts.h"

namespace pocheta {

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent) : FixedDialog(parent)
{
    setupUi(this);
    setFont(DesignFont(ProportionalGothic, 12));
    // No heavy gothic ships with the usual desktops: a black weight of the
    // substitute face comes closest.
    QFont heavy = DesignFont(HeavyGothic, 16);
    heavy.setWeight(QFont::Black);
    ProductName->setFont(heavy);
    SetColor(ProductName, QPalette::WindowText, colors::Blue);
}

} // namespace pocheta
