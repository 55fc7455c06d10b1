#include "AboutB.h"
#include "ui_AboutB.h"

#include "Utf8.h"
#include "base/Version.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"

namespace pocheta {

TAboutBox::TAboutBox(QWidget *parent) : FixedDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    // The build's version follows the form's "Ver".
    ui->Version->setText(ui->Version->text() + QLatin1Char(' ') + FromUtf8(Version));
    setFont(DesignFont(ProportionalGothic, 12));
    // No heavy gothic ships with the usual desktops: a black weight of the
    // substitute face comes closest.
    QFont heavy = DesignFont(HeavyGothic, 16);
    heavy.setWeight(QFont::Black);
    ui->ProductName->setFont(heavy);
    SetColor(ui->ProductName, QPalette::WindowText, colors::Blue);
}

TAboutBox::~TAboutBox() = default;

} // namespace pocheta
