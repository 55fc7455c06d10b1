#pragma once

#include "ui/FixedDialog.h"
#include "ui_AboutB.h"

namespace pocheta {

// Names the program and its version.
class TAboutBox : public FixedDialog, public Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

// The one About box, created at start-up by the application object.
extern TAboutBox *AboutBox;

} // namespace pocheta
