#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <optional>

namespace pocheta {

// A fixed-size dialog frame with a close box only. It opens centred on the
// screen the first time and afterwards where it was last closed. Escape does
// nothing, since these dialogs have no cancel button; the close box closes.
// Labels size themselves to their captions on one line each time it opens,
// unless they wrap; a screen reader is given what the shown ones say.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    explicit FixedDialog(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<QPoint> lastPosition_;
    QPointer<QWidget> activeBefore_;
};

} // namespace pocheta
