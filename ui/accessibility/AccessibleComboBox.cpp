/*
 * Presents a combo box to assistive technology as one object whose children are its drop-down list
 * and, when editable, its text field. Text, state and children are read from the live widget on
 * each call, so nothing here can go stale when the box changes. The child methods share one
 * numbering, list 0 and field 1, and must change together.
 */
#include "accessibility/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace pocheta {

AccessibleComboBox::AccessibleComboBox(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox)
{}

QComboBox *AccessibleComboBox::comboBox() const
{
    // The cast is unchecked: it relies on the factory creating this class only for objects it was
    // asked about as a QComboBox.
    return static_cast<QComboBox *>(object());
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    QComboBox *box = comboBox();
    QString value = box->isEditable() ? box->lineEdit()->text() : box->currentText();
    switch (t) {
    case QAccessible::Name:
        // A box without a name of its own is still heard by what it shows.
        return box->accessibleName().isEmpty() ? value : box->accessibleName();
    case QAccessible::Value:
        return value;
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = comboBox()->view()->isVisible();
    s.editable = comboBox()->isEditable();
    return s;
}

// The drop-down list, then the text field of an editable box.
int AccessibleComboBox::childCount() const
{
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface *AccessibleComboBox::child(int index) const
{
    QComboBox *box = comboBox();
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box->view());
    if (index == 1 && box->isEditable())
        return QAccessible::queryAccessibleInterface(box->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    QComboBox *box = comboBox();
    if (child->object() == box->view())
        return 0;
    if (box->isEditable() && child->object() == box->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *AccessibleComboBox::childAt(int x, int y) const
{
    QComboBox *box = comboBox();
    // The point comes in screen coordinates but the field's geometry is relative to the box, so it
    // is mapped first. A point on the arrow yields null, as does any point on a box that is not
    // editable.
    if (box->isEditable() && box->lineEdit()->geometry().contains(box->mapFromGlobal(QPoint(x, y))))
        return child(1);
    return nullptr;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString AccessibleComboBox::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return {};
}

void AccessibleComboBox::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    // Both actions toggle, so repeating either one closes a list it opened.
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString &actionName) const
{
    Q_UNUSED(actionName);
    return {};
}

} // namespace pocheta
