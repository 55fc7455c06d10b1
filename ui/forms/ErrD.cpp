/*
 * Builds the dialog from its form, with two labels in a larger red font, and refills them for each
 * report.
 */
#include "ErrD.h"
#include "ui_ErrD.h"

#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "settlement/ReadSettlementInput.h"

namespace pocheta {

TErrDlg::TErrDlg(QWidget *parent) : FixedDialog(parent), ui(std::make_unique<Ui::TErrDlg>())
{
    ui->setupUi(this);
    setFont(DesignFont(ProportionalGothic, 12));
    for (QLabel *label : {ui->ErrLabel1, ui->ErrLabel2}) {
        label->setFont(DesignFont(ProportionalGothic, 13));
        SetColor(label, QPalette::WindowText, colors::Red);
    }
}

TErrDlg::~TErrDlg() = default;

void TErrDlg::showReport(const ErrorReport &report)
{
    // Both texts go in before exec(), since opening the dialog sizes the labels and gathers their
    // text for screen readers.
    ui->ErrLabel1->setText(QString::fromStdString(report.Line1));
    ui->ErrLabel2->setText(QString::fromStdString(report.Line2));
    exec();
}

} // namespace pocheta
