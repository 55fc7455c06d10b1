#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace pocheta {

// A combo box as a screen reader should hear it: named by its accessible name,
// with its text as its value. On Linux the toolkit names a combo box by its
// text, so six boxes showing the same role would all sound alike.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QComboBox *comboBox() const;
};

} // namespace pocheta
