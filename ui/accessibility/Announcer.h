#pragma once

#include <QWidget>

class QString;

namespace pocheta {

// Tells a screen reader a short message where the user is, without moving the
// focus: an invisible notification that is shown with the message as its name.
// Screen readers speak a notification as it shows, the text included; a
// changed description of the focused control, by contrast, reaches them
// without its text and goes unspoken.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Speaks `text`, also when it is the same text as the last time.
    void say(const QString &text);

    // Takes the last message away, so that nothing older than what is about
    // to happen can be found and read as its outcome.
    void clear();
};

} // namespace pocheta
