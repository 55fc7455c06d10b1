#include "accessibility/Accessibility.h"

#include "accessibility/AccessibleComboBox.h"
#include "accessibility/Announcer.h"
#include "forms/ErrD.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QString>

namespace pocheta {

namespace {

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // The toolkit is asked for every class up the hierarchy, most derived
    // first, so each test below only sees what no more specific one took.
    if (className == QLatin1String(TErrDlg::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("QComboBox"))
        return new AccessibleComboBox(widget);
    // A plain frame inside a window only groups and decorates; the frame role
    // is what AT-SPI gives top-level windows.
    if (className == QLatin1String("QFrame") && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory);
}

} // namespace pocheta
