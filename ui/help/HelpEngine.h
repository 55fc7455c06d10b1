#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

namespace pocheta {

// Shows HTML help files in one non-modal window of its own, the way the
// desktop's help engine serves a program. The application object holds one.
class HelpEngine {
public:
    HelpEngine() = default;
    // The help window does not outlive its engine.
    ~HelpEngine();

    // Pixels between the help window's frame and its owner's.
    static constexpr int GapToOwner = 8;

    // Shows the contents topic of `fileName` beside `owner`. Returns false when
    // the file could not be shown; the window then says so itself.
    bool showContents(QWidget *owner, const QString &fileName);

    // Closes the help window when it shows `fileName`.
    void quit(const QString &fileName);

    // The help window, or null when none is open.
    QWidget *window() const;

    // A name with a folder part is taken as it stands; a bare name is looked
    // for beside the executable, then in the installed data folder, then in
    // the working folder. Returns the absolute path, or empty when not found.
    static QString locate(const QString &fileName);

    HelpEngine(const HelpEngine &) = delete;
    HelpEngine &operator=(const HelpEngine &) = delete;

private:
    void buildWindow();
    void scrollToContents();

    // Weak references only: the window is deleted by Quit or by closing it, and
    // the engine must never hold a widget past the application's lifetime.
    QPointer<QWidget> window_;
    QPointer<QTextBrowser> browser_;
    QString shownName_; // the name as asked
    QString shownKey_;  // resolved path, or the name as asked when not found
};

} // namespace pocheta
