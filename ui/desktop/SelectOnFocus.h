#pragma once

#include <QList>
#include <QObject>

class QComboBox;
class QLineEdit;
class QWidget;

namespace pocheta {

// What the fields and buttons of a window do on every desktop, the way the
// design's own platform had them: a field selects its whole text when it takes
// the focus from the keyboard or the program, the focused button takes Enter as
// well as Space, number fields ask an input method for half-width input, a role
// box shows the start of its text, and no field is cut short.
class DesktopBehaviour : public QObject {
    Q_OBJECT

public:
    // Applies to every field and button of `window`, which owns the object.
    DesktopBehaviour(QWidget *window, const QList<QLineEdit *> &numberFields,
                     const QList<QComboBox *> &roleBoxes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStartOfText();

    QList<QLineEdit *> roleTexts_;
};

} // namespace pocheta
