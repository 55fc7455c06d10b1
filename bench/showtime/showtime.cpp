// Start-up stopwatch: launches a command and times, from just before the fork,
// the moments its first top-level window is mapped (and with it exposed) and
// first painted, as seen by the X server. Then it closes that window the way a
// window manager's close box does (WM_DELETE_WINDOW) and waits for the command
// to end.
//
//   pocheta_showtime [--settle MS] [--timeout MS] -- COMMAND [ARGS...]
//
// Prints one line: "exposed_ms painted_ms cpu_ms exit_status", where cpu_ms is
// the user plus system time of the command and its waited-for children over
// their whole run.
//
// Meant for a bare X server (Xvfb): with no window manager a top-level window
// is a child of the root window, and mapping it exposes it within the same
// request, so the map event marks the expose. Everything is watched from the
// root window (structure events and a damage object on the root, which sees
// drawing into every window), all selected before the fork: nothing depends
// on selecting input on the program's window in time. "Painted" is the first
// damage inside the window after it was mapped; the program's windows have no
// server-drawn background, so that is its first frame reaching the screen. The
// window is closed once no damage has arrived for --settle ms (default 300).

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace {

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Windows come and go while we look at them; a vanished one is not an error.
int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

void Usage()
{
    std::fputs("usage: pocheta_showtime [--settle MS] [--timeout MS] -- COMMAND [ARGS...]\n",
               stderr);
    std::exit(2);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;

    bool Intersects(const XRectangle &r) const
    {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

} // namespace

int main(int argc, char **argv)
{
    double settleMs = 300;
    double timeoutMs = 20000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            Usage();
        if (arg == "--settle")
            settleMs = std::atof(argv[++first]);
        else if (arg == "--timeout")
            timeoutMs = std::atof(argv[++first]);
        else
            Usage();
    }
    if (first >= argc)
        Usage();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("pocheta_showtime: cannot open the X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("pocheta_showtime: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("pocheta_showtime: fork");
        return 2;
    }
    if (child == 0) {
        // Its own process group, so that a timeout ends the program too and
        // not only a wrapper such as /usr/bin/time.
        setpgid(0, 0);
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror("pocheta_showtime: exec");
        _exit(127);
    }

    setpgid(child, child);

    std::map<Window, Rect> candidates;
    Window target = 0;
    double mapped = -1;
    double painted = -1;
    double lastDamage = -1;
    bool closing = false;
    double closeSent = -1;
    int status = 0;
    rusage usage{};
    bool killed = false;

    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double now = NowMs();
            if (event.type == CreateNotify) {
                const XCreateWindowEvent &e = event.xcreatewindow;
                if (e.parent == root && !e.override_redirect && !target)
                    candidates[e.window] = {e.x, e.y, e.width, e.height};
            } else if (event.type == ConfigureNotify) {
                const XConfigureEvent &e = event.xconfigure;
                if (const auto it = candidates.find(e.window); it != candidates.end())
                    it->second = {e.x, e.y, e.width, e.height};
            } else if (event.type == MapNotify) {
                const XMapEvent &e = event.xmap;
                if (!target && candidates.count(e.window) && !e.override_redirect) {
                    target = e.window;
                    mapped = now - start;
                }
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto &e = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (target && candidates[target].Intersects(e.area)) {
                    if (painted < 0)
                        painted = now - start;
                    lastDamage = now;
                }
            }
        }

        const double now = NowMs();
        if (!closing && painted >= 0 && now - lastDamage >= settleMs) {
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = target;
            message.xclient.message_type = wmProtocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = static_cast<long>(wmDeleteWindow);
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, target, False, NoEventMask, &message);
            XFlush(display);
            closing = true;
            closeSent = now;
        }
        if (!killed && (now - start > timeoutMs || (closing && now - closeSent > 5000))) {
            std::fprintf(stderr, "pocheta_showtime: %s, killing the command\n",
                         closing ? "the command did not end after its window was closed"
                                 : "timed out waiting for the first frame");
            kill(-child, SIGKILL);
            killed = true;
        }

        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 2);
    }

    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    std::printf("%.2f %.2f %.2f %d\n", mapped, painted, ms(usage.ru_utime) + ms(usage.ru_stime),
                code);
    XCloseDisplay(display);
    return painted >= 0 && code == 0 ? 0 : 1;
}
