/*
 * A repeating timer looks for an open dialog, and each tick deals with at most one: it appends a
 * record, lets `inspect` see the window, then clicks or closes it. Ticks still arrive while a
 * dialog runs its own nested event loop, because that loop delivers timer events too.
 */
#include "ModalWatchdog.h"
#include "Forms.h"

#include "forms/AboutB.h"
#include "forms/ErrD.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace pocheta::test {

ModalWatchdog::ModalWatchdog(QObject *parent, int intervalMs) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::poll);
    timer_.start(intervalMs);
}

namespace {

QWidget *OpenDialog()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // Reached only with no active modal window; the type check leaves other visible windows, such
    // as the main one, open.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const bool ours = qobject_cast<TErrDlg *>(window) || qobject_cast<TAboutBox *>(window) ||
                          qobject_cast<QMessageBox *>(window);
        if (ours && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

void ModalWatchdog::poll()
{
    QWidget *modal = OpenDialog();
    // A window not on screen yet is left for a later tick.
    if (!modal || !modal->isVisible())
        return;
    ModalRecord record;
    record.objectName = modal->objectName();
    record.title = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        record.lines << box->text();
        record.icon = box->icon();
        record.buttons = static_cast<int>(box->buttons().size());
    } else if (qobject_cast<TErrDlg *>(modal)) {
        record.lines << Control<QLabel>(modal, "ErrLabel1")->text()
                     << Control<QLabel>(modal, "ErrLabel2")->text();
    }
    // Stored before `inspect` runs, so the callback finds this window's record last in the list.
    records.append(record);
    if (inspect)
        inspect(modal);

    // A box without an OK button falls through to its default button, and failing that is
    // rejected.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            ok->click();
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isDefault()) {
                button->click();
                return;
            }
        }
        dialog->done(QDialog::Rejected);
        return;
    }
    modal->close();
}

} // namespace pocheta::test
