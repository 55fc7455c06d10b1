#include "ResultsClipboard.h"

#include "accessibility/Announcer.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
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
    for (QWidget *panel : resultPanels) {
        panel->addAction(copy_);
        panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    button_->addAction(copy_);
    button_->setContextMenuPolicy(Qt::ActionsContextMenu);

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

void ResultsClipboard::openButtonMenu()
{
    // The same event the menu key gives, so the menu opens where it opens for that key.
    const QPoint centre = button_->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, button_->mapToGlobal(centre));
    QCoreApplication::sendEvent(button_, &event);
}

} // namespace pocheta
