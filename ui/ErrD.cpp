/*
 * Styles the error dialog: its controls inherit size 12, while the two report labels get a font of
 * their own.
 */
#include "ErrD.h"

#include "ui/Fonts.h"

namespace pocheta {

TErrDlg *ErrDlg = nullptr;

TErrDlg::TErrDlg(QWidget *parent) : FixedDialog(parent)
{
    setupUi(this);
    setFont(DesignFont(ProportionalGothic, 12));
    for (QLabel *label : {ErrLabel1, ErrLabel2}) {
        label->setFont(DesignFont(ProportionalGothic, 13));
        SetColor(label, QPalette::WindowText, colors::Red);
    }
}

} // namespace pocheta
