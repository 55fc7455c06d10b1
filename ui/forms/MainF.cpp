#include "MainF.h"
#include "ui_MainF.h"

#include "Utf8.h"
#include "accessibility/Announcer.h"
#include "desktop/EnterOnButtons.h"
#include "desktop/HalfWidthCommit.h"
#include "desktop/NumberInputHints.h"
#include "desktop/PageAddress.h"
#include "desktop/ResultsClipboard.h"
#include "desktop/ResultsCode.h"
#include "desktop/RoleTextStart.h"
#include "desktop/SelectOnFocus.h"
#include "desktop/UnlimitedLength.h"
#include "forms/AboutB.h"
#include "forms/Colors.h"
#include "forms/ErrD.h"
#include "forms/Fonts.h"
#include "press/Press.h"
#include "roles/RolePresets.h"
#include "settlement/Rounding.h"
#include "settlement/SheetNames.h"

#include <QApplication>
#include <QLocale>

namespace pocheta {

namespace {

void SetBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    // Locked fields carry the results on a fixed cyan: their text is a fixed black,
    // whatever colours the desktop gives.
    palette.setColor(QPalette::Disabled, QPalette::Text, colors::Black);
    widget->setPalette(palette);
}

// Open fields take typing; locked fields only show what the program wrote.
void Open(QLineEdit *edit)
{
    edit->setEnabled(true);
    SetBackground(edit, QApplication::palette().color(QPalette::Active, QPalette::Base));
}

void Lock(QLineEdit *edit)
{
    edit->setEnabled(false);
    SetBackground(edit, colors::Aqua);
}

void SetOpen(QLineEdit *edit, bool open)
{
    if (open)
        Open(edit);
    else
        Lock(edit);
}

} // namespace

int ItemIndex(const QComboBox *box)
{
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

TMainForm::TMainForm(MainFormCommands commands, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TMainForm>()), commands_(std::move(commands))
{
    ui->setupUi(this);
    rows_ = {{
        {ui->CmbBox1, ui->XEdit1, ui->SumEdit1, ui->CheckBox1, ui->Edit1},
        {ui->CmbBox2, ui->XEdit2, ui->SumEdit2, ui->CheckBox2, ui->Edit2},
        {ui->CmbBox3, ui->XEdit3, ui->SumEdit3, ui->CheckBox3, ui->Edit3},
        {ui->CmbBox4, ui->XEdit4, ui->SumEdit4, ui->CheckBox4, ui->Edit4},
        {ui->CmbBox5, ui->XEdit5, ui->SumEdit5, ui->CheckBox5, ui->Edit5},
        {ui->CmbBox6, ui->XEdit6, ui->SumEdit6, ui->CheckBox6, ui->Edit6},
    }};
    QStringList roundings;
    for (const RoundingChoice &choice : RoundingChoices)
        roundings << FromUtf8(choice.Caption);
    ui->ZanRadioGp->setItems(roundings);
    ui->ZanRadioGp->setItemIndex(ItemIndexOf(DefaultRounding));
    ui->CopyResults->setText(FromUtf8(CopyResultsLabel) + QStringLiteral("(&C)"));
    ui->ShowResultsCode->setText(FromUtf8(ResultsCodeLabel) + QStringLiteral("(&Q)"));
    nameControls();
    applyDesign();

    QList<QLineEdit *> multipliers;
    QList<QComboBox *> roleBoxes;
    for (int row = 1; row <= RowCount; ++row) {
        const MemberRow &controls = rows_[static_cast<std::size_t>(row - 1)];
        QComboBox *box = controls.Role;
        for (std::string_view role : RoleList(row))
            box->addItem(FromUtf8(role));
        // Typed text stays exactly as typed: no completion, no new items.
        box->setCompleter(nullptr);
        connect(box, &QComboBox::activated, this, [this, row] { roleChange(row); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, row] { roleChange(row); });
        multipliers << controls.Multiplier;
        roleBoxes << box;
    }
    // Row 1's payment field takes the contribution.
    QList<QLineEdit *> wholeNumbers{ui->YenEdit};
    for (const MemberRow &controls : rows_)
        wholeNumbers << controls.HeadCount;
    wholeNumbers << ui->Edit1;
    connect(ui->CalcBitBtn, &QPushButton::clicked, this, &TMainForm::CalcBitBtnClick);
    connect(ui->About1, &QAction::triggered, this, &TMainForm::About1Click);
    connect(ui->Tutorial1, &QAction::triggered, this, &TMainForm::Tutorial1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
    announcer_ = new Announcer(ui->ClientArea);
    resultsClipboard_ = new ResultsClipboard(ui->CopyResults, {ui->Panel5, ui->Panel6},
                                             ui->CalcBitBtn, announcer_, this);
    resultsCode_ = new ResultsCode(ui->ShowResultsCode, {ui->Panel5, ui->Panel6}, ui->CalcBitBtn,
                                   FromUtf8(PageUrl), this);

    ui->YenEdit->setFocus();
    // How the fields and buttons behave on every desktop, the way the design's
    // own platform had them.
    LiftLengthLimits(this);
    new SelectOnFocus(this);
    new EnterOnButtons(this);
    AskForHalfWidthDigits(wholeNumbers + multipliers);
    new RoleTextStart(roleBoxes, this);
    // The role boxes keep the input method's text as it is: role names are typed with it.
    new HalfWidthCommit(wholeNumbers, HalfWidthCommit::Kind::Integer, this);
    new HalfWidthCommit(multipliers, HalfWidthCommit::Kind::Decimal, this);
    FormCreate();
    errorDialog_ = new TErrDlg(this);
    aboutBox_ = new TAboutBox(this);
}

TMainForm::~TMainForm()
{
    // Closing the window takes the focus from a role box, which then reports
    // an activation; by then the form is half destroyed, so the rows stop
    // telling it first.
    for (const MemberRow &controls : rows_) {
        controls.Role->disconnect(this);
        controls.Role->lineEdit()->disconnect(this);
    }
}

// The names a screen reader gives the controls, shared with the web page.
void TMainForm::nameControls()
{
    for (int row = 1; row <= RowCount; ++row) {
        const MemberRow &controls = rows_[static_cast<std::size_t>(row - 1)];
        const auto name = [row](RowField field) {
            return QString::fromStdString(RowFieldName(field, row));
        };
        controls.Role->setAccessibleName(name(RowField::Role));
        // The box is named for a screen reader by its accessible name; its
        // text field carries the same name for one that explores the window.
        controls.Role->lineEdit()->setAccessibleName(name(RowField::Role));
        controls.Multiplier->setAccessibleName(name(RowField::Multiplier));
        controls.HeadCount->setAccessibleName(name(RowField::HeadCount));
        controls.Excluded->setAccessibleName(name(RowField::Excluded));
        controls.Payment->setAccessibleName(name(RowField::Payment));
    }
    ui->YenEdit->setAccessibleName(FromUtf8(BillName));
    ui->ZeninEdit->setAccessibleName(FromUtf8(TotalHeadCountName));
    ui->KeiYenEdit->setAccessibleName(FromUtf8(TotalCollectedName));
    ui->NowZanEdit->setAccessibleName(FromUtf8(BalanceName));
    ui->CalcBitBtn->setAccessibleName(FromUtf8(CalculateName));
    ui->ZanRadioGp->setAccessibleName(FromUtf8(RoundingName));
}

// Fonts, colours and frame that the form file cannot express in pixels.
void TMainForm::applyDesign()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->N1->setSeparator(true);
    // The design's "-" means a separator; a caption would be drawn beside the line.
    ui->N1->setText(QString());

    setFont(DesignFont(ProportionalGothic, 12));
    const QFont columnHeader = DesignFont(ProportionalGothic, 13, true);
    const QFont &resultHeader = columnHeader;
    const QFont unitSign = DesignFont(ProportionalGothic, 15, true);
    for (QLabel *label : {ui->Label5, ui->Label6, ui->Label7}) {
        label->setFont(columnHeader);
        SetColor(label, QPalette::WindowText, colors::Navy);
    }
    for (QLabel *label : {ui->Label8, ui->ZanLabel}) {
        label->setFont(resultHeader);
        SetColor(label, QPalette::WindowText, colors::Green);
    }
    ui->TotalLabel->setFont(DesignFont(ProportionalGothic, 16, true));
    SetColor(ui->TotalLabel, QPalette::WindowText, colors::Green);
    for (QLabel *label : {ui->Label9, ui->Label10, ui->Label11, ui->Label12, ui->Label13,
                          ui->Label14, ui->Label17, ui->Label18, ui->Label19})
        label->setFont(unitSign);
    ui->Label2->setFont(DesignFont(ProportionalGothic, 19, true));
    ui->YenEdit->setFont(DesignFont(ProportionalGothic, 16));
    for (QLabel *label : {ui->Label3, ui->Label4}) {
        label->setFont(DesignFont(FixedGothic, 11));
        SetColor(label, QPalette::WindowText, colors::Navy);
    }
    ui->CalcBitBtn->setFont(DesignFont(ProportionalGothic, 13, true));
    SetColor(ui->CalcBitBtn, QPalette::ButtonText, colors::Blue);
    SetColor(ui->BillRule, QPalette::Window, colors::Black);
    for (QLineEdit *edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6,
                            ui->ZeninEdit, ui->KeiYenEdit, ui->NowZanEdit})
        Lock(edit);

    // Labels size themselves to their captions.
    for (QLabel *label : ui->ClientArea->findChildren<QLabel *>())
        label->adjustSize();

    // The client area has the form's fixed size; the window adds the menu bar.
    const QSize client = ui->ClientArea->maximumSize();
    setFixedSize(client.width(), client.height() + ui->MainMenu1->sizeHint().height());
}

void TMainForm::Exit1Click()
{
    close();
}

void TMainForm::FormCreate()
{
    // Selecting from code runs no role handler.
    for (const MemberRow &controls : rows_)
        controls.Role->setCurrentIndex(0);
}

void TMainForm::roleChange(int row)
{
    const MemberRow &controls = rows_[static_cast<std::size_t>(row - 1)];
    const RoleEffect change = ChangeRole(row, ItemIndex(controls.Role));
    if (change.Multiplier)
        controls.Multiplier->setText(FromUtf8(*change.Multiplier));
    if (change.HeadCount)
        controls.HeadCount->setText(FromUtf8(*change.HeadCount));
    if (change.Payment)
        controls.Payment->setText(FromUtf8(*change.Payment));
    SetOpen(controls.Multiplier, change.MultiplierOpen);
    SetOpen(controls.HeadCount, change.HeadCountOpen);
    SetOpen(controls.Payment, change.PaymentOpen);
}

void TMainForm::CalcBitBtnClick()
{
    // What the last press told is no outcome of this one.
    announcer_->clear();
    SheetTexts sheet;
    sheet.Bill = ui->YenEdit->text().toStdString();
    for (std::size_t i = 0; i < RowCount; ++i) {
        const MemberRow &controls = rows_[i];
        sheet.Multiplier[i] = controls.Multiplier->text().toStdString();
        sheet.HeadCount[i] = controls.HeadCount->text().toStdString();
        sheet.Checked[i] = controls.Excluded->isChecked();
        sheet.RoleText[i] = controls.Role->currentText().toStdString();
    }
    sheet.Role1 = LookupRole(1, ItemIndex(ui->CmbBox1)).Kind;
    sheet.Contribution = ui->Edit1->text().toStdString();
    const QString separator = QLocale::system().decimalPoint();
    sheet.DecimalSeparator = separator.isEmpty() ? "." : separator.toStdString();

    const PressOutcome press = Press(sheet, RoundingAt(ui->ZanRadioGp->itemIndex()));
    if (press.BillText)
        ui->YenEdit->setText(QString::fromStdString(*press.BillText));
    for (const ErrorReport &report : press.Reports)
        errorDialog_->showReport(report);
    if (press.Failure) {
        if (commands_.ShowFailure)
            commands_.ShowFailure(QString::fromStdString(*press.Failure));
        return;
    }
    if (!press.Settled())
        return;
    // The link carries the sheet as it was pressed, after the bill's rewrite; a
    // build without the page's address links nowhere and need not read it.
    const LinkSheet pressed = resultsCode_->linksToPage() ? linkSheet() : LinkSheet{};
    showSettlement(press.Text);
    resultsClipboard_->remember(QString::fromStdString(press.ShareText));
    resultsCode_->remember(QString::fromStdString(press.ShareText), pressed);
}

void TMainForm::showSettlement(const SettlementText &text)
{
    for (std::size_t i = 0; i < RowCount; ++i)
        rows_[i].Payment->setText(QString::fromStdString(text.Payment[i]));
    ui->ZeninEdit->setText(QString::fromStdString(text.TotalHeadCount));
    ui->KeiYenEdit->setText(QString::fromStdString(text.TotalCollected));
    ui->NowZanEdit->setText(QString::fromStdString(text.Balance));
    for (std::size_t i = 0; i < RowCount; ++i)
        rows_[i].Role->setToolTip(QString::fromStdString(text.RoleHint[i]));
    ui->TotalLabel->setToolTip(QString::fromStdString(text.TotalHint));
    ui->ZanLabel->setToolTip(QString::fromStdString(text.BalanceHint));
    // A screen reader user hears the outcome without leaving the button just pressed.
    announcer_->say(QString::fromStdString(text.TotalHint + "。" + text.BalanceHint));
}

LinkSheet TMainForm::linkSheet() const
{
    LinkSheet sheet;
    sheet.Bill = ui->YenEdit->text().toStdString();
    sheet.RoundingIndex = ui->ZanRadioGp->itemIndex();
    for (std::size_t i = 0; i < RowCount; ++i) {
        const MemberRow &controls = rows_[i];
        sheet.Rows[i] = {controls.Role->currentText().toStdString(),
                         controls.Multiplier->text().toStdString(),
                         controls.HeadCount->text().toStdString(), controls.Excluded->isChecked(),
                         controls.Payment->text().toStdString()};
    }
    return sheet;
}

void TMainForm::About1Click()
{
    aboutBox_->exec();
}

void TMainForm::Tutorial1Click()
{
    if (commands_.ShowHelp)
        commands_.ShowHelp();
}

} // namespace pocheta
