#pragma once

namespace pocheta {

// Watches the start of the toolkit. Without a display, or without the platform
// plugin asked for, Qt can only abort (status 134); while a guard lives, that
// ends the process instead with status 1, after one line saying that the
// program needs a desktop session followed by the toolkit's own reason (the
// messages it gave on the way, then its last word, such as the list of the
// platform plugins there are). When the start succeeds, the messages held back
// are passed on as the guard goes.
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
