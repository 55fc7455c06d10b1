#pragma once

#include <QList>
#include <QObject>

class QComboBox;

namespace pocheta {

// A role box shows the beginning of its text, where the words that tell roles
// apart stand: after a role is picked from its list, and when the focus
// leaves it for another control.
class RoleTextStart : public QObject {
    Q_OBJECT

public:
    // Applies to `roleBoxes`; owned by `parent`.
    RoleTextStart(const QList<QComboBox *> &roleBoxes, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStartOfText();
};

} // namespace pocheta
