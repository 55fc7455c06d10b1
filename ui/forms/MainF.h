#pragma once

#include "settlement/SettlementInput.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class TMainForm;
}

namespace pocheta {

class Announcer;
class ResultsClipboard;
class ResultsCode;
class TAboutBox;
class TErrDlg;
struct LinkSheet;
struct SettlementText;

// What the main window asks of the program around it.
struct MainFormCommands {
    // The Help menu's contents command.
    std::function<void()> ShowHelp;
    // The standard exception display, for a failure of a press.
    std::function<void(const QString &text)> ShowFailure;
};

// The working surface: six member rows, the totals, the rounding unit and the
// bill. It owns the error dialog and the About box.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(MainFormCommands commands, QWidget *parent = nullptr);
    ~TMainForm() override;

private:
    // The controls of one member row.
    struct MemberRow {
        QComboBox *Role;
        QLineEdit *Multiplier;
        QLineEdit *HeadCount;
        QCheckBox *Excluded;
        QLineEdit *Payment;
    };

    void Exit1Click();
    void FormCreate();
    void roleChange(int row);
    void CalcBitBtnClick();
    void About1Click();
    void Tutorial1Click();

    void applyDesign();
    void nameControls();
    void showSettlement(const SettlementText &text);
    LinkSheet linkSheet() const;

    std::unique_ptr<Ui::TMainForm> ui;
    MainFormCommands commands_;
    std::array<MemberRow, RowCount> rows_{};
    Announcer *announcer_ = nullptr;
    ResultsClipboard *resultsClipboard_ = nullptr;
    ResultsCode *resultsCode_ = nullptr;
    TErrDlg *errorDialog_ = nullptr;
    TAboutBox *aboutBox_ = nullptr;
};

// The item index a role box reports: the list item whose text the box shows
// exactly, or -1 when its text matches no item.
int ItemIndex(const QComboBox *box);

} // namespace pocheta
