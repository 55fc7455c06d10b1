#pragma once

#include "ui/FixedDialog.h"
#include "ui_ErrD.h"

namespace pocheta {

// Shows an error report: two red lines and an OK button.
class TErrDlg : public FixedDialog, public Ui::TErrDlg {
    Q_OBJECT

public:
    explicit TErrDlg(QWidget *parent = nullptr);
};

// The one error dialog, created at start-up by the application object.
extern TErrDlg *ErrDlg;

} // namespace pocheta
