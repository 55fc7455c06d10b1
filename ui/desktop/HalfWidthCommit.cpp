/*
 * Rewrites what an input method commits to the watched fields, before they see it. The constructor
 * puts one event filter on every field, and the filter runs the commit string through narrow and
 * changes the event in place. The event is then passed on, so the field handles it as an ordinary
 * commit.
 */
#include "HalfWidthCommit.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace pocheta {

namespace {

constexpr char16_t FullWidthZero = u'\uFF10';
constexpr char16_t FullWidthNine = u'\uFF19';
constexpr char16_t FullWidthPoint = u'\uFF0E';

} // namespace

HalfWidthCommit::HalfWidthCommit(const QList<QLineEdit *> &fields, Kind kind, QObject *parent)
    : QObject(parent), kind_(kind)
{
    for (QLineEdit *field : fields)
        field->installEventFilter(this);
}

QString HalfWidthCommit::narrow(QString text, Kind kind)
{
    for (QChar &c : text) {
        // Full-width digits are consecutive, so the offset from the full-width zero is the digit:
        // U+FF13 - U+FF10 = 3 gives '3'.
        const char16_t code = c.unicode();
        if (code >= FullWidthZero && code <= FullWidthNine)
            c = QChar(u'0' + (code - FullWidthZero));
        else if (kind == Kind::Decimal && code == FullWidthPoint)
            c = QLatin1Char('.');
    }
    return text;
}

bool HalfWidthCommit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        auto *commit = static_cast<QInputMethodEvent *>(event);
        const QString narrowed = narrow(commit->commitString(), kind_);
        // Each character keeps its length, so the replaced range stays valid.
        if (narrowed != commit->commitString())
            commit->setCommitString(narrowed, commit->replacementStart(),
                                    commit->replacementLength());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pocheta
