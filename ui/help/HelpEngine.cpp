#include "help/HelpEngine.h"

#include "desktop/Placement.h"
#include "help/HelpBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace pocheta {

namespace {

constexpr QSize PreferredSize{520, 600};

// Help files are UTF-8 HTML; anything else (an old binary help file, say) is
// treated as unreadable rather than shown as garbage.
std::optional<QString> ReadUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString KeyFor(const QString &fileName)
{
    const QString path = HelpEngine::locate(fileName);
    return path.isEmpty() ? fileName : path;
}

QString DefaultTitle(const QString &fileName)
{
    QString base = QFileInfo(fileName).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("Pocheta");
    return base + QStringLiteral(" ヘルプ");
}

// To the right of the owner when that fits on its screen, else to its left;
// never off the screen's usable area, frame included.
void PlaceBeside(QWidget *window, const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(PreferredSize);
        return;
    }
    const QRect avail = screen->availableGeometry();
    // A pixel more on each side: at a fractional scale the frame's size is rounded.
    const QMargins frame =
        owner ? FrameMargins(owner->window()) + QMargins(1, 1, 1, 1) : QMargins();
    const QSize size = PreferredSize.boundedTo(avail.size().shrunkBy(frame));
    window->resize(size);

    if (!owner) {
        CentreOnScreen(window, screen);
        return;
    }
    // A window's position is that of its frame.
    window->move(BesideOwner(owner->window()->frameGeometry(), size.grownBy(frame),
                             HelpEngine::GapToOwner, avail));
}

} // namespace

HelpEngine::~HelpEngine()
{
    delete window_.data();
}

QWidget *HelpEngine::window() const
{
    return window_.data();
}

QString HelpEngine::locate(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const auto fileAt = [](const QString &path) {
        const QFileInfo info(path);
        return info.isFile() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
    };
    if (fileName.contains(QLatin1Char('/')) || QFileInfo(fileName).isAbsolute())
        return fileAt(fileName);

    const QString folders[] = {QCoreApplication::applicationDirPath(),
                               QStringLiteral(POCHETA_DATADIR), QDir::currentPath()};
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        QString path = fileAt(QDir(folder).filePath(fileName));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool HelpEngine::showContents(QWidget *owner, const QString &fileName)
{
    const QString path = locate(fileName);
    const std::optional<QString> html = path.isEmpty() ? std::nullopt : ReadUtf8(path);

    const bool fresh = window_.isNull();
    if (fresh)
        buildWindow();
    shownName_ = fileName;
    shownKey_ = path.isEmpty() ? fileName : path;

    QString title;
    if (html) {
        browser_->setHtml(*html);
        title = browser_->documentTitle();
    } else {
        browser_->setPlainText(
            QStringLiteral("ヘルプファイル「%1」が見つからないか、読み込めませんでした。")
                .arg(fileName));
    }
    window_->setWindowTitle(title.isEmpty() ? DefaultTitle(fileName) : title);
    browser_->setAccessibleName(window_->windowTitle());

    if (fresh)
        PlaceBeside(window_, owner);
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    scrollToContents();
    return html.has_value();
}

void HelpEngine::quit(const QString &fileName)
{
    // The name as asked also counts, so the window still closes when its file
    // has vanished in the meantime.
    if (window_.isNull() || (fileName != shownName_ && KeyFor(fileName) != shownKey_))
        return;
    window_->hide();
    delete window_.data();
    shownName_.clear();
    shownKey_.clear();
}

void HelpEngine::buildWindow()
{
    // No parent: the window lives beside its owner, not inside it, and must not
    // die with it. Closing it by hand deletes it, so window() turns null.
    // A main window, so that assistive technology sees a window named by its
    // title rather than an anonymous container.
    auto *helpWindow = new QMainWindow(nullptr, Qt::Window);
    helpWindow->setObjectName(QStringLiteral("HelpWindow"));
    helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    // It is not modal, yet Escape closes it as users of help windows expect.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), helpWindow);
    QObject::connect(escape, &QShortcut::activated, helpWindow, &QWidget::close);

    auto *browser = new HelpBrowser(helpWindow);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    // Only jumps within the shown file are followed; nothing outside it is
    // opened, let alone run.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl &url) {
        if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
            browser->scrollToAnchor(url.fragment());
    });

    helpWindow->setCentralWidget(browser);

    window_ = helpWindow;
    browser_ = browser;
}

void HelpEngine::scrollToContents()
{
    browser_->verticalScrollBar()->setValue(0);
    browser_->scrollToAnchor(QStringLiteral("contents"));
}

} // namespace pocheta
