#include "QrCodeD.h"
#include "ui_QrCodeD.h"

#include "Utf8.h"
#include "forms/Fonts.h"
#include "forms/QrCode.h"
#include "settlement/SheetNames.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pocheta {

namespace {

// A code read off a screen across a table: a module at least 4 pixels (about
// a millimetre at 96 dpi), the whole code at least 300 pixels (some 8 cm)
// wide, and never taller than two thirds of the screen, which leaves room for
// the text and the button, down to 2 pixels a module.
constexpr int MinModule = 4;
constexpr int SmallestModule = 2;
constexpr int CodeSide = 300;

int ModuleSize(int modules, const QScreen *screen)
{
    int size = std::max(MinModule, (CodeSide + modules - 1) / modules);
    const int room = screen ? screen->availableGeometry().height() * 2 / 3 : CodeSide;
    while (size > SmallestModule && modules * size > room)
        --size;
    return size;
}

} // namespace

TQrCodeDlg::TQrCodeDlg(QWidget *parent)
    : FixedDialog(parent), ui(std::make_unique<Ui::TQrCodeDlg>())
{
    ui->setupUi(this);
    setWindowTitle(FromUtf8(ResultsCodeTitle));
    ui->CloseBtn->setText(FromUtf8(ResultsCodeClose));
    setFont(DesignFont(ProportionalGothic, 12));
    ui->CodeText->setFont(DesignFont(ProportionalGothic, 13));
    // Selectable by keyboard, so Tab reaches the text too.
    ui->CodeText->setFocusPolicy(Qt::StrongFocus);
}

TQrCodeDlg::~TQrCodeDlg() = default;

void TQrCodeDlg::showCode(const QString &text, const QString &link)
{
    std::optional<QImage> code;
    bool ofLink = false;
    if (!link.isEmpty()) {
        code = QrCodeImage(link.toUtf8());
        ofLink = code.has_value();
    }
    if (!code)
        code = QrCodeImage(text.toUtf8());

    ui->CodeText->setText(text);
    if (code) {
        const QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        // Whole device pixels a module, so that no module is drawn wider than another.
        const int module =
            std::max(1, static_cast<int>(std::lround(ModuleSize(code->width(), screen) * ratio)));
        QPixmap pixmap = QPixmap::fromImage(
            code->scaled(code->size() * module, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(ratio);
        ui->CodeImage->setPixmap(pixmap);
        // At a fractional scale factor the code is a fraction of a pixel
        // wider than a whole number of them: the label gives it the whole
        // pixel, so that the quiet zone's edge is not cut off.
        const QSizeF size = pixmap.deviceIndependentSize();
        ui->CodeImage->setFixedSize(static_cast<int>(std::ceil(size.width())),
                                    static_cast<int>(std::ceil(size.height())));
        ui->CodeImage->setAccessibleName(FromUtf8(ofLink ? ResultsCodeOfLink : ResultsCodeOfText));
        ui->CodeImage->setAccessibleDescription(ofLink ? link : text);
        ui->CodeNote->setText(FromUtf8(ofLink ? ResultsCodeLinkNote : ResultsCodeTextNote));
    } else {
        ui->CodeImage->clear();
        ui->CodeNote->setText(FromUtf8(ResultsCodeTooLong));
    }
    ui->CodeImage->setVisible(code.has_value());
    ui->CloseBtn->setFocus();
    layout()->activate();
    exec();
}

void TQrCodeDlg::keyPressEvent(QKeyEvent *event)
{
    // Unlike the error report and the About box, this dialog has a close button
    // that Escape stands for.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        reject();
        return;
    }
    FixedDialog::keyPressEvent(event);
}

} // namespace pocheta
