#pragma once

namespace pocheta {

// Watches the start of the toolkit. Without a display Qt can only abort
// (status 134, after a page about platform plugins); while a guard lives, that
// ends the process instead with one line saying that the program needs a
// desktop session, and status 1. Other toolkit messages are held back and
// passed on when the guard goes, so that a failed start prints nothing else.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

// The line printed when there is no display.
const char *NoDisplayMessage();

} // namespace pocheta
