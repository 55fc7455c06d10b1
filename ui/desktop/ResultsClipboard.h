#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace pocheta {

class Announcer;

// Keeps the share text of the last successful press and puts it on the
// clipboard when the window's copy action runs, telling a screen reader
// through `announcer` that it did. The action is offered from the
// context menus of the result panels and of the calculate button, and stays
// off until a press succeeds. Those menus offer every action of the widget
// they open from, so other commands join them by being added to the widgets.
class ResultsClipboard : public QObject {
    Q_OBJECT

public:
    ResultsClipboard(QAction *copy, const QList<QWidget *> &resultPanels, QAbstractButton *button,
                     Announcer *announcer, QObject *parent);

    // Called once a press has shown its settlement, with its share text.
    void remember(const QString &shareText);

private:
    void copy();
    void openMenu(QWidget *widget, QPoint at);
    void openButtonMenu();

    QAction *copy_;
    QAbstractButton *button_;
    Announcer *announcer_;
    QMenu *menu_ = nullptr; // made at the first opening, not at start-up
    QString text_;
};

} // namespace pocheta
