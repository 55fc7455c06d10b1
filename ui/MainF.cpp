/*
 * Runs the main window of a form that splits a bill over six rows. The constructor builds it in
 * stages: widgets, per-row arrays, design, role lists, signals, helpers, first roles. After that,
 * a changed role text reaches RoleChange, which fills the row and opens or locks its fields, and a
 * press of the button reaches Settle, which reads the sheet, computes, displays and hands the
 * outcome to the clipboard helper. Both paths share the arrays, where handler rows 1 to 6 sit at
 * indexes 0 to 5.
 */
#include "MainF.h"

#include "app/Application.h"
#include "base/Exception.h"
#include "roles/RolePresets.h"
#include "settlement/ReadSettlementInput.h"
#include "settlement/SettlementText.h"
#include "ui/AboutB.h"
#include "ui/DesktopBehaviour.h"
#include "ui/ErrD.h"
#include "ui/Fonts.h"
#include "ui/HelpEngine.h"

#include <QLocale>

namespace pocheta {

TMainForm *MainForm = nullptr;

namespace {

QString FromUtf8(std::string_view text)
{
    // A string_view need not end in a zero byte, so the length goes along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Works on a copy of the widget's palette, so roles not named here keep their colours.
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
    // The colour comes from the application's palette, since the field's own may still hold the
    // cyan that Lock gave it.
    SetBackground(edit, QApplication::palette().color(QPalette::Active, QPalette::Base));
}

void Lock(QLineEdit *edit)
{
    edit->setEnabled(false);
    SetBackground(edit, colors::Aqua);
}

// Blocks until the user closes the dialog, so several reports in a row appear one after another.
// ErrDlg must exist by then.
void ShowErrorReport(const ErrorReport &report)
{
    ErrDlg->ErrLabel1->setText(QString::fromStdString(report.Line1));
    ErrDlg->ErrLabel2->setText(QString::fromStdString(report.Line2));
    ErrDlg->exec();
}

} // namespace

int ItemIndex(const QComboBox *box)
{
    // The text is searched for because currentIndex() can still name the last picked item after
    // the user has typed over it. If two items had the same text, the first would be reported.
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    // Position i in each array belongs to row i + 1. RoleChange and the reading and showing of a
    // settlement depend on the five arrays keeping the same row order.
    roleBoxes_ = {CmbBox1, CmbBox2, CmbBox3, CmbBox4, CmbBox5, CmbBox6};
    multiplierEdits_ = {XEdit1, XEdit2, XEdit3, XEdit4, XEdit5, XEdit6};
    headCountEdits_ = {SumEdit1, SumEdit2, SumEdit3, SumEdit4, SumEdit5, SumEdit6};
    checkBoxes_ = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    paymentEdits_ = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    ApplyDesign();

    for (int row = 1; row <= RowCount; ++row) {
        QComboBox *box = roleBoxes_[static_cast<std::size_t>(row - 1)];
        for (std::string_view role : RoleList(row))
            box->addItem(FromUtf8(role));
        // Typed text stays exactly as typed: no completion, no new items.
        box->setCompleter(nullptr);
        // The box is named for a screen reader by its accessible name; its
        // text field carries the same name for one that explores the window.
        box->lineEdit()->setAccessibleName(box->accessibleName());
    }
    // A role changes in two ways, by a pick from the list (activated) and by typing (textEdited),
    // and both lead to the row's one handler. Neither signal fires for changes made from code, so
    // filling and preselecting the boxes leaves the fields alone.
    connect(CmbBox1, &QComboBox::activated, this, &TMainForm::CmbBox1Change);
    connect(CmbBox2, &QComboBox::activated, this, &TMainForm::CmbBox2Change);
    connect(CmbBox3, &QComboBox::activated, this, &TMainForm::CmbBox3Change);
    connect(CmbBox4, &QComboBox::activated, this, &TMainForm::CmbBox4Change);
    connect(CmbBox5, &QComboBox::activated, this, &TMainForm::CmbBox5Change);
    connect(CmbBox6, &QComboBox::activated, this, &TMainForm::CmbBox6Change);
    connect(CmbBox1->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox1Change);
    connect(CmbBox2->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox2Change);
    connect(CmbBox3->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox3Change);
    connect(CmbBox4->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox4Change);
    connect(CmbBox5->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox5Change);
    connect(CmbBox6->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::CmbBox6Change);
    connect(CalcBitBtn, &QPushButton::clicked, this, &TMainForm::CalcBitBtnClick);
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
    connect(Tutorial1, &QAction::triggered, this, &TMainForm::Tutorial1Click);
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
    // Created before the clipboard helper, which takes the pointer in its constructor.
    announcer_ = new Announcer(ClientArea);
    resultsClipboard_ =
        new ResultsClipboard(CopyResults, {Panel5, Panel6}, CalcBitBtn, announcer_, this);

    // Focus must be set before DesktopBehaviour is built: its constructor selects the text of
    // whichever field holds the focus at that moment.
    YenEdit->setFocus();
    // The window is its parent and deletes it. The role lists must be filled by now, as the width
    // of each open list is measured from its items.
    new DesktopBehaviour(this,
                         {YenEdit, XEdit1, XEdit2, XEdit3, XEdit4, XEdit5, XEdit6, SumEdit1,
                          SumEdit2, SumEdit3, SumEdit4, SumEdit5, SumEdit6, Edit1},
                         {CmbBox1, CmbBox2, CmbBox3, CmbBox4, CmbBox5, CmbBox6});
    FormCreate();
}

// Fonts, colours and frame that the form file cannot express in pixels.
void TMainForm::ApplyDesign()
{
    // No maximise button is asked for, in keeping with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    N1->setSeparator(true);
    // The design's "-" means a separator; a caption would be drawn beside the line.
    N1->setText(QString());

    // Child widgets inherit this font unless they are given one of their own below.
    setFont(DesignFont(ProportionalGothic, 12));
    const QFont columnHeader = DesignFont(ProportionalGothic, 13, true);
    const QFont &resultHeader = columnHeader;
    const QFont unitSign = DesignFont(ProportionalGothic, 15, true);
    for (QLabel *label : {Label5, Label6, Label7}) {
        label->setFont(columnHeader);
        SetColor(label, QPalette::WindowText, colors::Navy);
    }
    for (QLabel *label : {Label8, ZanLabel}) {
        label->setFont(resultHeader);
        SetColor(label, QPalette::WindowText, colors::Green);
    }
    TotalLabel->setFont(DesignFont(ProportionalGothic, 16, true));
    SetColor(TotalLabel, QPalette::WindowText, colors::Green);
    for (QLabel *label :
         {Label9, Label10, Label11, Label12, Label13, Label14, Label17, Label18, Label19})
        label->setFont(unitSign);
    Label2->setFont(DesignFont(ProportionalGothic, 19, true));
    YenEdit->setFont(DesignFont(ProportionalGothic, 16));
    for (QLabel *label : {Label3, Label4}) {
        label->setFont(DesignFont(FixedGothic, 11));
        SetColor(label, QPalette::WindowText, colors::Navy);
    }
    CalcBitBtn->setFont(DesignFont(ProportionalGothic, 13, true));
    SetColor(CalcBitBtn, QPalette::ButtonText, colors::Blue);
    SetColor(BillRule, QPalette::Window, colors::Black);
    // The payment fields and the three totals start locked. RoleChange later opens a payment field
    // when its row's role is a contribution.
    for (QLineEdit *edit :
         {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, ZeninEdit, KeiYenEdit, NowZanEdit})
        Lock(edit);

    // Labels size themselves to their captions.
    for (QLabel *label : ClientArea->findChildren<QLabel *>())
        label->adjustSize();

    ClientArea->setFixedSize(511, 392);
    // The menu bar takes its height from the window, so it is added on top: a bar 22 pixels high
    // gives 414, which leaves the full 392 for ClientArea.
    setFixedSize(511, 392 + MainMenu1->sizeHint().height());
}

void TMainForm::Exit1Click()
{
    close();
}

void TMainForm::FormCreate()
{
    // Selecting from code runs no role handler.
    for (QComboBox *box : roleBoxes_)
        box->setCurrentIndex(0);
}

void TMainForm::CmbBox1Change()
{
    RoleChange(1);
}
void TMainForm::CmbBox2Change()
{
    RoleChange(2);
}
void TMainForm::CmbBox3Change()
{
    RoleChange(3);
}
void TMainForm::CmbBox4Change()
{
    RoleChange(4);
}
void TMainForm::CmbBox5Change()
{
    RoleChange(5);
}
void TMainForm::CmbBox6Change()
{
    RoleChange(6);
}

// Brings one row in line with its role. Text that matches no list item is looked up with index -1.
// A kind that is neither Contribution nor Preset changes no text and only sets which fields are
// open.
void TMainForm::RoleChange(int row)
{
    const auto i = static_cast<std::size_t>(row - 1);
    QLineEdit *multiplier = multiplierEdits_[i];
    QLineEdit *headCount = headCountEdits_[i];
    QLineEdit *payment = paymentEdits_[i];

    const RoleLookup role = LookupRole(row, ItemIndex(roleBoxes_[i]));
    // Here the usual roles of the fields are reversed: multiplier and head count are fixed by the
    // preset, and the payment becomes the input.
    if (role.Kind == RoleKind::Contribution) {
        // The contributed sum is typed into the payment field, which keeps its text.
        multiplier->setText(FromUtf8(role.Preset.Multiplier));
        headCount->setText(FromUtf8(role.Preset.HeadCount));
        Lock(multiplier);
        Lock(headCount);
        Open(payment);
        return;
    }
    if (role.Kind == RoleKind::Preset) {
        multiplier->setText(FromUtf8(role.Preset.Multiplier));
        headCount->setText(FromUtf8(role.Preset.HeadCount));
        payment->setText(FromUtf8(role.Preset.Payment));
    }
    // Also undoes the locks of an earlier contribution role, so every other kind ends in the same
    // state.
    Open(multiplier);
    Open(headCount);
    Lock(payment);
}

void TMainForm::CalcBitBtnClick()
{
    // A failure of the press is shown at the handler's edge rather than left to
    // the dispatcher: the toolkit's event code is built without exception
    // cleanups, so unwinding through it would leak what its frames hold.
    try {
        Settle();
    } catch (const Exception &exception) {
        if (TApplication *app = TApplication::Instance())
            app->ShowException(exception);
    }
}

// One press from start to end. When no input comes back, the results on screen and the remembered
// share text stay those of the earlier press.
void TMainForm::Settle()
{
    // What the last press told is no outcome of this one.
    announcer_->Clear();
    const std::optional<SettlementInput> input = ReadSettlementInput();
    if (!input)
        return;
    const int roundingIndex = ZanRadioGp->itemIndex();
    const std::optional<SettlementResult> result = ComputeSettlement(*input, roundingIndex);
    // An empty result means there is nothing to show; the exception passes to CalcBitBtnClick.
    if (!result)
        throw DivByZeroError();
    ShowSettlement(*result);
    // Comes last, so a press that stops earlier does not replace the share text.
    resultsClipboard_->Remember(*input, *result, roleBoxes_, roundingIndex);
}

// Collects the fields as raw UTF-8 text and leaves all parsing to the free function of the same
// name. Returns empty when that function yields no input.
std::optional<SettlementInput> TMainForm::ReadSettlementInput()
{
    SheetTexts sheet;
    sheet.Bill = YenEdit->text().toStdString();
    for (std::size_t i = 0; i < RowCount; ++i) {
        sheet.Multiplier[i] = multiplierEdits_[i]->text().toStdString();
        sheet.HeadCount[i] = headCountEdits_[i]->text().toStdString();
        sheet.Checked[i] = checkBoxes_[i]->isChecked();
    }
    // Only row 1 passes on its role index and payment text.
    sheet.RoleIndex1 = ItemIndex(CmbBox1);
    sheet.Contribution = Edit1->text().toStdString();
    const QString separator = QLocale::system().decimalPoint();
    // Falls back to a point when the system locale names no separator.
    sheet.DecimalSeparator = separator.isEmpty() ? "." : separator.toStdString();

    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument.
    const ReadOutcome outcome = pocheta::ReadSettlementInput(sheet);
    // Written before the reports, so the bill field already shows its new text while a dialog is
    // open.
    if (outcome.BillText)
        YenEdit->setText(QString::fromStdString(*outcome.BillText));
    // Reports are shown whether or not the outcome also holds an input.
    for (const ErrorReport &report : outcome.Reports)
        ShowErrorReport(report);
    return outcome.Input;
}

void TMainForm::ShowSettlement(const SettlementResult &result)
{
    std::array<std::string, RowCount> roleTexts;
    for (std::size_t i = 0; i < RowCount; ++i)
        roleTexts[i] = roleBoxes_[i]->currentText().toStdString();
    const SettlementText text = FormatSettlement(result, roleTexts);

    // Edit1 is overwritten too, even when open for typing. Unless it changes in between, the next
    // press reads this text back as the contribution.
    for (std::size_t i = 0; i < RowCount; ++i)
        paymentEdits_[i]->setText(QString::fromStdString(text.Payment[i]));
    ZeninEdit->setText(QString::fromStdString(text.TotalHeadCount));
    KeiYenEdit->setText(QString::fromStdString(text.TotalCollected));
    NowZanEdit->setText(QString::fromStdString(text.Balance));
    // The row hints become tooltips on the role boxes, built from the role texts as they stand at
    // this press.
    for (std::size_t i = 0; i < RowCount; ++i)
        roleBoxes_[i]->setToolTip(QString::fromStdString(text.RoleHint[i]));
    TotalLabel->setToolTip(QString::fromStdString(text.TotalHint));
    ZanLabel->setToolTip(QString::fromStdString(text.BalanceHint));
    // A screen reader user hears the outcome without leaving the button just pressed.
    announcer_->Say(QString::fromStdString(text.TotalHint + "。" + text.BalanceHint));
}

void TMainForm::About1Click()
{
    AboutBox->exec();
}

void TMainForm::Tutorial1Click()
{
    if (TApplication *app = TApplication::Instance())
        app->HelpCommand(HelpContents, 1);
}

} // namespace pocheta
