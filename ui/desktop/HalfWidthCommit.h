#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

namespace pocheta {

// A Japanese input method left on (as it is after typing a role name) commits
// full-width digits into number fields, which no number form reads. Neither
// fcitx5 nor ibus heeds a field's input hints, and mozc still composes in a
// field whose input method is switched off; so what an input method commits
// into a number field is narrowed to half-width before the field takes it.
// Typed keys and pasted text are left exactly as they come.
class HalfWidthCommit : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Integer, // digits only
        Decimal, // digits and the full-width point
    };

    // Watches `fields`; owned by `parent`.
    HalfWidthCommit(const QList<QLineEdit *> &fields, Kind kind, QObject *parent);

    // `text` with full-width digits (and, for a decimal field, the full-width
    // point) turned into their half-width forms; everything else as it is.
    static QString narrow(QString text, Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Kind kind_;
};

} // namespace pocheta
