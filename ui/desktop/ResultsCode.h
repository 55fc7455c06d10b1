#pragma once

#include "settlement/ShareLink.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

namespace pocheta {

class TQrCodeDlg;

// Keeps the last successful press and shows it as a QR code when the window's
// code action runs: a link to the page at `pageUrl` with the sheet in its
// fragment, or the share text where there is no page address or the sheet has
// no link. The action sits in the same context menus as the copy command,
// after it, and stays off until a press succeeds. The dialog, and with it the
// encoder, comes only when the action first runs.
class ResultsCode : public QObject {
    Q_OBJECT

public:
    ResultsCode(QAction *show, const QList<QWidget *> &resultPanels, QAbstractButton *button,
                QString pageUrl, QWidget *window);

    // Called once a press has shown its settlement, with its share text and the
    // sheet as it was pressed.
    void remember(const QString &shareText, const LinkSheet &sheet);

    // Whether the code can hold a link: the build knows the page's address.
    bool linksToPage() const { return !pageUrl_.isEmpty(); }

    // What the code holds for the last press: the link, or empty for the text.
    QString link() const { return link_; }

private:
    void show();

    QAction *show_;
    QWidget *window_;
    QString pageUrl_;
    QString text_;
    QString link_;
    QPointer<TQrCodeDlg> dialog_;
};

} // namespace pocheta
