#pragma once

#include <QTextBrowser>

namespace pocheta {

// The help text as a screen reader user reads it: a read-only document with a
// caret that the arrow keys move line by line, and links that Tab selects in
// turn. The toolkit moves the selection to a link without telling assistive
// technology, so this view tells it.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace pocheta
