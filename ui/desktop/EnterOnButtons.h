#pragma once

#include <QObject>

class QWidget;

namespace pocheta {

// The focused button takes Enter (either key) as well as Space, the way the
// design's own platform had it; held down, it clicks once.
class EnterOnButtons : public QObject {
    Q_OBJECT

public:
    // Applies to every push button of `window`, which owns the object.
    explicit EnterOnButtons(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pocheta
