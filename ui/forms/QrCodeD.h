#pragma once

#include "forms/FixedDialog.h"

#include <memory>

namespace Ui {
class TQrCodeDlg;
}

namespace pocheta {

// Shows the last settlement as a QR code for the others at the table to scan,
// with its share text under it to read and copy, and a close button. Escape
// closes it too.
class TQrCodeDlg : public FixedDialog {
    Q_OBJECT

public:
    explicit TQrCodeDlg(QWidget *parent = nullptr);
    ~TQrCodeDlg() override;

    // Shows `text` under a QR code of `link`, or of the text itself where there
    // is no link or the link does not fit into a code, modally until closed.
    void showCode(const QString &text, const QString &link);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TQrCodeDlg> ui;
};

} // namespace pocheta
