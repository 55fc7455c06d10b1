#include "ExceptionDisplay.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace pocheta {

namespace {

// Room a window manager's title bar takes besides the caption: the window icon
// and up to three buttons, at the sizes desktops draw them.
constexpr int TitleBarButtons = 4;
constexpr int TitleBarButtonRoom = 32;
constexpr int TitlePixelSize = 16;

// The box sizes itself to its text alone, and a short message would leave too
// little room for the caption in the title bar.
void MakeRoomForCaption(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setPixelSize(TitlePixelSize);
    font.setBold(true);
    const int width =
        QFontMetrics(font).horizontalAdvance(title) + TitleBarButtons * TitleBarButtonRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void ShowExceptionBox(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ExceptionBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The toolkit's translation may word its buttons otherwise: the button says "OK".
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    MakeRoomForCaption(box, title);
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    box.exec();
    // Not every desktop hands the focus back to the window that was active.
    if (activeBefore && activeBefore->isVisible())
        activeBefore->activateWindow();
}

} // namespace pocheta
