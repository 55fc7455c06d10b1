/*
 * Holds the share text and link of the last press for a QR dialog. remember() replaces both and
 * enables the action, whose trigger runs show().
 */
#include "ResultsCode.h"

#include "forms/QrCodeD.h"

#include <QAbstractButton>
#include <QAction>

#include <utility>

namespace pocheta {

ResultsCode::ResultsCode(QAction *show, const QList<QWidget *> &resultPanels,
                         QAbstractButton *button, QString pageUrl, QWidget *window)
    : QObject(window), show_(show), window_(window), pageUrl_(std::move(pageUrl))
{
    show_->setEnabled(false);
    connect(show_, &QAction::triggered, this, &ResultsCode::show);
    // The copy command's menus offer the widgets' actions.
    for (QWidget *widget : resultPanels + QList<QWidget *>{button})
        widget->addAction(show_);
}

void ResultsCode::remember(const QString &shareText, const LinkSheet &sheet)
{
    text_ = shareText;
    // Cleared first, so that a sheet without a fragment does not keep the link of the press
    // before.
    link_.clear();
    if (!pageUrl_.isEmpty()) {
        if (const auto fragment = ShareLinkFragment(sheet))
            link_ = pageUrl_ + QLatin1Char('#') + QString::fromStdString(*fragment);
    }
    show_->setEnabled(true);
}

void ResultsCode::show()
{
    // Made once and reused; the guarded pointer turns null if the dialog is destroyed, and a new
    // one is then made.
    if (!dialog_)
        dialog_ = new TQrCodeDlg(window_);
    dialog_->showCode(text_, link_);
}

} // namespace pocheta
