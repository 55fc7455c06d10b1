#pragma once

#include <QObject>

class QWidget;

namespace pocheta {

// A field selects its whole text when it takes the focus from the keyboard or
// the program, the way the design's own platform had it, so that typing
// replaces what was there. The field that has the focus as the window is
// built starts selected.
class SelectOnFocus : public QObject {
    Q_OBJECT

public:
    // Applies to every field and editable box of `window`, which owns the object.
    explicit SelectOnFocus(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pocheta
