/*
 * Shows an exception's message in an application-modal error box and returns only when the box is
 * closed.
 */
#include "ExceptionDisplay.h"

#include <QMessageBox>

namespace pocheta {

void ShowExceptionBox(QWidget *owner, const QString &title, const Exception &exception)
{
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromStdString(ExceptionDisplayText(exception.Message())),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ExceptionBox"));
    // Keeps markup in a message from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace pocheta
