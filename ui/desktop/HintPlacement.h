#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pocheta {

// Shows each hint beside the control it describes. When the pointer goes
// straight from one hinted control to another, the toolkit moves the hint
// already shown instead of opening a new one; on Wayland a popup cannot be
// moved once shown, so the new text stayed beside the old control. There the
// hint of another control is closed first and opened afresh in its place.
class HintPlacement : public QObject {
    Q_OBJECT

public:
    // Watches the hints of every window of the application, which owns the object.
    explicit HintPlacement(QObject *application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> hinted_;
};

} // namespace pocheta
