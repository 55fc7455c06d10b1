/*
 * Keeps a titled box of radio buttons in step with its item list, column count and selection. A
 * button's id in the group is its item's position, so lookups by index go through the group.
 * Changes of items, columns, size or font end in one layout pass, while a toggled button only
 * changes which buttons Tab can reach.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

namespace pocheta {

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    connect(group_, &QButtonGroup::idToggled, this, &RadioGroup::updateTabStop);
}

void RadioGroup::setItems(const QStringList &items)
{
    // A button leaves its group when destroyed, so ids from 0 are free again.
    qDeleteAll(group_->buttons());
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto *radio = new QRadioButton(items_[i], this);
        // The names derive from the group's own, which must therefore be set before the items.
        radio->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
        group_->addButton(radio, i);
    }
    // Selects the index last set from code, which may have come before the items; clicks do not
    // update it.
    setItemIndex(index_);
    arrangeButtons();
}

void RadioGroup::setColumns(int columns)
{
    // The layout divides by this, so it stays at least 1.
    columns_ = qMax(1, columns);
    arrangeButtons();
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Kept for items that arrive later.
    index_ = index;
    if (QAbstractButton *target = group_->button(index)) {
        target->setChecked(true);
        return;
    }
    // An exclusive group only lets go of its checked button while exclusivity is off.
    group_->setExclusive(false);
    if (QAbstractButton *checked = group_->checkedButton())
        checked->setChecked(false);
    group_->setExclusive(true);
}

// Tab reaches the group at its selected item only; the arrow keys move within it.
void RadioGroup::updateTabStop()
{
    QAbstractButton *checked = group_->checkedButton();
    for (QAbstractButton *b : group_->buttons())
        b->setFocusPolicy(!checked || b == checked ? Qt::StrongFocus : Qt::ClickFocus);
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(group_->button(index));
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeButtons();
}

// Rows share the height below the title evenly; columns share the width.
void RadioGroup::arrangeButtons()
{
    const int count = static_cast<int>(items_.size());
    if (count == 0)
        return;
    // Rounded up: 5 items in 2 columns give 3 and 2.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int textHeight = QFontMetrics(font()).height();
    const int buttonWidth = (width() - 10) / columns_;
    const int free = height() - textHeight - 5;
    const int buttonHeight = free / perColumn;
    // Half the pixels left by the division go above the first row: 50 over 3 rows leaves 2, so 1.
    const int topMargin = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        if (QAbstractButton *b = group_->button(i))
            b->setGeometry(8 + (i / perColumn) * buttonWidth,
                           topMargin + (i % perColumn) * buttonHeight, buttonWidth, buttonHeight);
    }
}

} // namespace pocheta
