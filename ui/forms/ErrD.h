#pragma once

#include "forms/FixedDialog.h"

#include <memory>

namespace Ui {
class TErrDlg;
}

namespace pocheta {

struct ErrorReport;

// Shows an error report: two red lines and an OK button.
class TErrDlg : public FixedDialog {
    Q_OBJECT

public:
    explicit TErrDlg(QWidget *parent = nullptr);
    ~TErrDlg() override;

    // Shows `report` modally until it is dismissed.
    void showReport(const ErrorReport &report);

private:
    std::unique_ptr<Ui::TErrDlg> ui;
};

} // namespace pocheta
