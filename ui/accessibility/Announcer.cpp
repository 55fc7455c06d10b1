#include "accessibility/Announcer.h"

#include <QString>

namespace pocheta {

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    // Nothing to see, click or reach with Tab: it only speaks.
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::say(const QString &text)
{
    // A screen reader speaks on the showing, so the message is shown afresh
    // each time, with its text in place before it shows.
    hide();
    setAccessibleName(text);
    show();
}

void Announcer::clear()
{
    hide();
    setAccessibleName(QString());
}

} // namespace pocheta
