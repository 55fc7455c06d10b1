/*
 * Works out where top-level windows go, counting the frame around them. CentreOnScreen places a
 * window at once; if it is still hidden and unframed, it borrows another window's margins and
 * leaves a FrameCentring child behind. That helper waits for the real frame, moves the window
 * again if the guess was off, and then deletes itself. BesideOwner is plain arithmetic and moves
 * nothing.
 */
#include "Placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace pocheta {

namespace {

// 40 polls of 25 ms give the window manager about one second; after that only a move or resize
// makes the helper look again.
constexpr int FramePolls = 40;
constexpr int FramePollMs = 25;

// The frame a window manager has given another shown window: the best guess
// for a window it has not framed yet.
QMargins GuessedMargins(const QWidget *window)
{
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && !FrameMargins(other).isNull())
            return FrameMargins(other);
    }
    return {};
}

QPoint CentredFramePosition(const QSize &frameSize, const QScreen *screen)
{
    // A 400 by 300 frame on a 1920 by 1080 area at the origin gets its top-left corner at (760,
    // 390).
    QRect frame({}, frameSize);
    frame.moveCenter(screen->availableGeometry().center());
    return frame.topLeft();
}

// Centres the window again once the window manager has framed it, when the
// frame came out other than guessed.
class FrameCentring : public QObject {
public:
    static constexpr const char *Name = "FrameCentring";

    FrameCentring(QWidget *window, const QScreen *screen, QMargins guess)
        : QObject(window), window_(window), screen_(screen), guess_(guess)
    {
        setObjectName(Name);
        window->installEventFilter(this);
        poll_.setInterval(FramePollMs);
        connect(&poll_, &QTimer::timeout, this, &FrameCentring::Check);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
                polls_ = 0;
                poll_.start();
                Check();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                Check();
                break;
            case QEvent::Hide:
                // Deferred, because the object is still inside its own event filter here.
                deleteLater();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Check()
    {
        if (!window_ || !screen_ || !window_->isVisible())
            return;
        const QMargins margins = FrameMargins(window_);
        if (!margins.isNull()) {
            // The frame's real size is known now, so a wrong guess is corrected; a right one
            // causes no second move.
            if (margins != guess_)
                window_->move(CentredFramePosition(window_->frameGeometry().size(), screen_));
            window_->removeEventFilter(this);
            deleteLater();
            return;
        }
        // No window manager framed it: the first placement stands.
        if (++polls_ >= FramePolls)
            poll_.stop();
    }

    QPointer<QWidget> window_;
    QPointer<const QScreen> screen_;
    QMargins guess_;
    QTimer poll_;
    int polls_ = 0;
};

} // namespace

QMargins FrameMargins(const QWidget *window)
{
    // Both rectangles count their edges the same way, so plain differences do: a frame top of 50
    // and a client top of 80 give a top margin of 30.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void CentreOnScreen(QWidget *window, const QScreen *screen)
{
    if (!screen)
        return;
    const auto pending = window->findChildren<QObject *>(QLatin1String(FrameCentring::Name),
                                                         Qt::FindDirectChildrenOnly);
    // A helper left from an earlier call would centre the window on its old screen later on.
    qDeleteAll(pending);
    QMargins margins = FrameMargins(window);
    if (margins.isNull() && !window->isVisible()) {
        margins = GuessedMargins(window);
        new FrameCentring(window, screen, margins);
    }
    const QSize frameSize = window->size().grownBy(margins);
    window->move(CentredFramePosition(frameSize, screen));
}

QPoint BesideOwner(const QRect &owner, const QSize &frame, int gap, const QRect &available)
{
    // QRect::right() is the last pixel inside, hence the + 1: an owner spanning 100 to 499 with a
    // gap of 8 gives x = 508.
    int x = owner.right() + 1 + gap;
    if (x + frame.width() > available.right() + 1)
        x = owner.left() - gap - frame.width();
    // When neither side has room, the window overlaps the owner. With 800 pixels available from 0,
    // a 300 wide frame at 508 does not fit, the left side gives -208, and this makes it 0. The
    // frame must not be larger than `available`, since std::clamp needs ordered bounds.
    x = std::clamp(x, available.left(), available.right() + 1 - frame.width());
    const int y = std::clamp(owner.top(), available.top(), available.bottom() + 1 - frame.height());
    return {x, y};
}

} // namespace pocheta
