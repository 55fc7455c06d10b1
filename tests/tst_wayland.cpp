// The program in a Wayland session, on the weston compositor: run by
// scripts/check-9-input-wayland.sh with weston's X11 back end on Xvfb, so that
// xdotool moves a real pointer through weston and ImageMagick sees what weston
// shows. Run twice: as the program starts (X through weston's XWayland) and on
// Wayland itself (QT_QPA_PLATFORM=wayland, with Qt's Wayland platform).
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "WindowFixture.h"

#include "SessionPlatform.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <optional>

using namespace pocheta;
using namespace pocheta::test;

namespace {

constexpr int WaitMs = 10000;

// The X server weston draws into (Xvfb) and the one it serves (XWayland).
QString OuterDisplay()
{
    return qEnvironmentVariable("POCHETA_OUTER_DISPLAY");
}

QString Run(const QString &program, const QStringList &arguments, const QString &display = {})
{
    QProcess process;
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(WaitMs))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// What a window manager reads of an X window.
struct XWindowHints {
    bool minimise = true;
    bool maximise = true;
    bool dialog = false;
    QString transientFor;
};

XWindowHints ReadHints(WId window)
{
    const QString text = Run("xprop", {"-id", QString::number(window), "-notype", "_MOTIF_WM_HINTS",
                                       "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"});
    XWindowHints hints;
    for (const QString &line : text.split('\n')) {
        if (line.startsWith("_MOTIF_WM_HINTS = ")) {
            // Flags, functions, decorations, ...: functions count when flag 1 is set;
            // their bit 1 means "all but those named".
            const QStringList fields = line.section(" = ", 1).split(", ");
            const unsigned flags = fields.value(0).toUInt(nullptr, 0);
            const unsigned functions = fields.value(1).toUInt(nullptr, 0);
            if (flags & 1U) {
                const bool allBut = functions & 1U;
                hints.minimise = bool(functions & 8U) != allBut;
                hints.maximise = bool(functions & 16U) != allBut;
            }
        } else if (line.startsWith("_NET_WM_WINDOW_TYPE = ")) {
            hints.dialog = line.section(" = ", 1).startsWith("_NET_WM_WINDOW_TYPE_DIALOG");
        } else if (line.startsWith("WM_TRANSIENT_FOR")) {
            hints.transientFor = line.section("window id # ", 1).trimmed();
        }
    }
    return hints;
}

QString Hex(WId window)
{
    return "0x" + QString::number(window, 16);
}

// The pixels of `color` in `image`.
QList<QPoint> PixelsOf(const QImage &image, const QColor &color, int step = 1)
{
    QList<QPoint> found;
    const QRgb wanted = color.rgb() & 0xffffffU;
    for (int y = 0; y < image.height(); y += step) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += step) {
            if ((line[x] & 0xffffffU) == wanted)
                found << QPoint(x, y);
        }
    }
    return found;
}

QRect Extent(const QList<QPoint> &points)
{
    QRect box;
    for (const QPoint &point : points)
        box |= QRect(point, QSize(1, 1));
    return box;
}

// Where `window`'s picture stands in `screen`, found by its pixels of `color`;
// a null point when nowhere.
std::optional<QPoint> Find(const QImage &window, const QImage &screen, const QColor &color)
{
    const QList<QPoint> sample = PixelsOf(window, color, 3);
    if (sample.isEmpty())
        return std::nullopt;
    const QRgb wanted = color.rgb() & 0xffffffU;
    for (const QPoint &candidate : PixelsOf(screen, color)) {
        const QPoint origin = candidate - sample.first();
        const bool all = std::all_of(sample.begin(), sample.end(), [&](const QPoint &point) {
            const QPoint at = origin + point;
            return screen.rect().contains(at) && (screen.pixel(at) & 0xffffffU) == wanted;
        });
        if (all)
            return origin;
    }
    return std::nullopt;
}

} // namespace

class TestWayland : public WindowFixture {
    Q_OBJECT

public:
    TestWayland()
        : WindowFixture({.watchdogMs = 20, .show = true, .activate = true, .waitMs = WaitMs})
    {}

private slots:
    void hintBesideItsControl();
    void startsOnXBesideWayland_data();
    void startsOnXBesideWayland();
    void windowButtons_data();
    void windowButtons();

private:
    QImage Screen();

    QTemporaryDir temp_;
};

QImage TestWayland::Screen()
{
    const QString file = temp_.filePath("screen.png");
    Run("import", {"-window", "root", file}, OuterDisplay());
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void TestWayland::startsOnXBesideWayland_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("onX");
    QTest::newRow("as started from the desktop") << QString() << true;
    QTest::newRow("Wayland asked for") << "wayland" << false;
}

// A Wayland session with XWayland: the program opens its window on X, where the
// desktop draws its frame; a platform the user names stands.
void TestWayland::startsOnXBesideWayland()
{
    QFETCH(QString, platform);
    QFETCH(bool, onX);
    QVERIFY(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(POCHETA_EXE, {});
    QVERIFY(program.waitForStarted(WaitMs));
    auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished(WaitMs);
    });
    const auto onXServer = [&program] {
        return !Run("xdotool", {"search", "--all", "--pid", QString::number(program.processId()),
                                "--name", "^Pocheta$"})
                    .isEmpty();
    };
    if (onX) {
        QVERIFY2(QTest::qWaitFor(onXServer, WaitMs), "no Pocheta window on the X server");
    } else {
        QTest::qWait(3000);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
        QVERIFY(!onXServer());
    }
}

void TestWayland::windowButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimise");
    QTest::newRow("main window") << "TMainForm" << true;
    QTest::newRow("error dialog") << "TErrDlg" << false;
    QTest::newRow("About box") << "TAboutBox" << false;
    QTest::newRow("exception box") << "ExceptionBox" << false;
}

// What the desktop reads before it draws a frame: no window can be maximised,
// and a report is a dialog of the main window, with no minimise button of its
// own, and modal.
void TestWayland::windowButtons()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("Qt 6.4 draws its own title bar on Wayland, the same for every window");
    QFETCH(QString, window);
    QFETCH(bool, minimise);

    XWindowHints hints;
    QString seen;
    bool modal = false;
    if (window == "TMainForm") {
        hints = ReadHints(MainWindow()->winId());
        seen = window;
    } else {
        watchdog()->inspect = [&](QWidget *dialog) {
            [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(dialog, WaitMs);
            hints = ReadHints(dialog->winId());
            seen = dialog->objectName();
            modal = QApplication::activeModalWidget() == dialog;
        };
        OpenDialog(window);
    }
    QCOMPARE(seen, window);
    QVERIFY2(!hints.maximise, "the window can be maximised");
    QCOMPARE(hints.minimise, minimise);
    const bool report = window != "TMainForm";
    QCOMPARE(hints.dialog, report);
    QCOMPARE(modal, report);
    QCOMPARE(hints.transientFor, report ? Hex(MainWindow()->winId()) : QString());
}

// The pointer goes straight from one hinted control to another far from it:
// the second hint shows beside the second control, where weston draws it.
void TestWayland::hintBesideItsControl()
{
    Fill({"10000",
          {Row{.role = RoleIndex(1, "部長さん")},
           Row{.role = RoleIndex(2, "男の人"), .headCount = "5"}}});
    Press();
    QCOMPARE(Control<QLabel>(MainWindow(), "TotalLabel")->toolTip(),
             QString("6人で10300円の支払いです"));
    // Where the window stands on weston's screen: its cyan result fields, found
    // in a picture of the window and in one of the screen.
    // Polled until it stands still: the program centres its window again once
    // the frame is known, and a loaded machine may take a while to show it.
    std::optional<QPoint> found;
    const bool shown = QTest::qWaitFor(
        [&] {
            const std::optional<QPoint> before = found;
            const QImage window =
                MainWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            found = Find(window, Screen(), QColor(0, 255, 255));
            if (found && found == before)
                return true;
            QTest::qWait(300);
            return false;
        },
        WaitMs);
    QVERIFY2(shown && found, "the window is not on the screen");
    const QPoint origin = *found;

    // weston follows the X pointer by its motion, from where it last entered
    // weston's window: enter it from the strip of the screen below it, so that
    // weston's pointer stands where the X pointer does.
    const QStringList outer = Run("xdotool", {"getdisplaygeometry"}, OuterDisplay()).split(' ');
    QCOMPARE(outer.size(), 2);
    const int outerHeight = outer.at(1).toInt();
    QVERIFY2(outerHeight > MainWindow()->screen()->geometry().height(),
             "no strip below weston's output to enter it from");
    Run("xdotool", {"mousemove", "0", QString::number(outerHeight - 1)}, OuterDisplay());
    const auto pointAt = [&](QWidget *control) {
        const QPoint point = origin + control->mapTo(MainWindow(), control->rect().center());
        Run("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y())},
            OuterDisplay());
        return point;
    };
    const auto hintShows = [](const QString &text) {
        return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == text; },
                               WaitMs);
    };
    // A click on a caption makes the window active, as a user's first click
    // does: the toolkit shows hints in the active window only.
    const QPoint caption = pointAt(Control<QLabel>(MainWindow(), "Label5"));
    Run("xdotool", {"click", "1"}, OuterDisplay());
    QVERIFY2(QTest::qWaitFor([] { return MainWindow()->isActiveWindow(); }, WaitMs),
             qPrintable(QStringLiteral("the window did not become active by a click at %1,%2")
                            .arg(caption.x())
                            .arg(caption.y())));
    pointAt(Control<QComboBox>(MainWindow(), "CmbBox1"));
    QVERIFY2(hintShows(Control<QComboBox>(MainWindow(), "CmbBox1")->toolTip()),
             qPrintable(QStringLiteral("no hint over the role box; the toolkit sees the pointer "
                                       "at %1,%2 of the window")
                            .arg(MainWindow()->mapFromGlobal(QCursor::pos()).x())
                            .arg(MainWindow()->mapFromGlobal(QCursor::pos()).y())));
    const QPoint pointer = pointAt(Control<QLabel>(MainWindow(), "TotalLabel"));
    QVERIFY2(hintShows(Control<QLabel>(MainWindow(), "TotalLabel")->toolTip()),
             qPrintable(QToolTip::text()));
    QTest::qWait(500);

    const QColor face = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    const QRect hint = Extent(PixelsOf(Screen(), face));
    QVERIFY2(!hint.isEmpty(), "no hint on the screen");
    // Just below and to the right of the pointer, as the toolkit places it.
    const QPoint offset = hint.topLeft() - pointer;
    QVERIFY2(offset.x() >= -8 && offset.x() <= 40 && offset.y() >= 0 && offset.y() <= 48,
             qPrintable(QStringLiteral("hint at %1,%2, pointer at %3,%4")
                            .arg(hint.x())
                            .arg(hint.y())
                            .arg(pointer.x())
                            .arg(pointer.y())));
}

int main(int argc, char **argv)
{
    // As the program starts.
    pocheta::PreferDesktopFrames();
    pocheta::TApplication app(argv[0]);
    TestWayland test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
