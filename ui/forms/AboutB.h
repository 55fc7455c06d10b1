#pragma once

#include "forms/FixedDialog.h"

#include <memory>

namespace Ui {
class TAboutBox;
}

namespace pocheta {

// Names the program and its version.
class TAboutBox : public FixedDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

} // namespace pocheta
