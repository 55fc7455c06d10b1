#include "RoleBox.h"

#include <QAbstractItemView>
#include <QStyle>

#include <algorithm>

namespace pocheta {

RoleBox::RoleBox(QWidget *parent) : QComboBox(parent) {}

// Measured as the list opens rather than when the window is built: the list
// and its texts' widths are not part of the window's first frame, and the
// list is then sized for the font it is shown in.
void RoleBox::showPopup()
{
    view()->setTextElideMode(Qt::ElideNone);
    view()->setMinimumWidth(listWidth());
    QComboBox::showPopup();
}

int RoleBox::listWidth() const
{
    const QAbstractItemView *list = view();
    int widest = list->sizeHintForColumn(0);
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int margins = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return std::max(width(), widest + margins + scrollBar + 2 * list->frameWidth() + 8);
}

} // namespace pocheta
