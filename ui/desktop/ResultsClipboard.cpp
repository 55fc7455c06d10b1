#include "ResultsClipboard.h"

#include "accessibility/Announcer.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>

namespace pocheta {

ResultsClipboard::ResultsClipboard(QAction *copy, const QList<QWidget *> &resultPanels,
                                   QAbstractButton *button, Announcer *announcer, QObject *parent)
    : QObject(parent), copy_(copy), button_(button), announcer_(announcer)
{
    copy_->setEnabled(false);
    connect(copy_, &QAction::triggered, this, &ResultsClipboard::copy);

    // The result fields are disabled and get no context-menu event of their
    // own; it goes on to the panel that holds them.
    for (QWidget *widget : resultPanels + QList<QWidget *>{button_}) {
        widget->addAction(copy_);
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](QPoint at) { openMenu(widget, at); });
    }

    // The X11 platform opens a context menu for the menu key but not for
    // Shift+F10, the other key users know for it; only the button needs it,
    // since no other place of the menu takes the focus.
    auto *shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), button_);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, &ResultsClipboard::openButtonMenu);
}

void ResultsClipboard::remember(const QString &shareText)
{
    text_ = shareText;
    copy_->setEnabled(true);
}

void ResultsClipboard::copy()
{
    QGuiApplication::clipboard()->setText(text_);
    // Copying shows nothing; a screen reader user is told that it happened.
    announcer_->say(QStringLiteral("計算結果をコピーしました"));
}

void ResultsClipboard::openMenu(QWidget *widget, QPoint at)
{
    // One menu for every opening: Qt's own context menu is a new one each
    // time, while a screen reader's view of a command stays tied to the first
    // menu that showed it, so the second menu's commands went unspoken.
    if (!menu_)
        menu_ = new QMenu(button_->window());
    menu_->clear();
    menu_->addActions(widget->actions());
    menu_->exec(widget->mapToGlobal(at));
}

void ResultsClipboard::openButtonMenu()
{
    // The same event the menu key gives, so the menu opens where it opens for that key.
    const QPoint centre = button_->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, button_->mapToGlobal(centre));
    QCoreApplication::sendEvent(button_, &event);
}

} // namespace pocheta
