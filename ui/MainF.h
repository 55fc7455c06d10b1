#pragma once

#include "settlement/ComputeSettlement.h"
#include "settlement/SettlementInput.h"
#include "ui/Announcer.h"
#include "ui/ResultsClipboard.h"
#include "ui_MainF.h"

#include <QMainWindow>

#include <array>
#include <optional>

namespace pocheta {

// The working surface: six member rows, the totals, the rounding unit and the bill.
class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

private:
    void Exit1Click();
    void FormCreate();
    void CmbBox1Change();
    void CmbBox2Change();
    void CmbBox3Change();
    void CmbBox4Change();
    void CmbBox5Change();
    void CmbBox6Change();
    void CalcBitBtnClick();
    void About1Click();
    void Tutorial1Click();

    void ApplyDesign();
    void RoleChange(int row);
    void Settle();
    std::optional<SettlementInput> ReadSettlementInput();
    void ShowSettlement(const SettlementResult &result);

    std::array<QComboBox *, RowCount> roleBoxes_{};
    std::array<QLineEdit *, RowCount> multiplierEdits_{};
    std::array<QLineEdit *, RowCount> headCountEdits_{};
    std::array<QCheckBox *, RowCount> checkBoxes_{};
    std::array<QLineEdit *, RowCount> paymentEdits_{};
    Announcer *announcer_ = nullptr;
    ResultsClipboard *resultsClipboard_ = nullptr;
};

// The main window, created first at start-up by the application object.
extern TMainForm *MainForm;

// The item index a role box reports: the list item whose text the box shows
// exactly, or -1 when its text matches no item.
int ItemIndex(const QComboBox *box);

} // namespace pocheta
