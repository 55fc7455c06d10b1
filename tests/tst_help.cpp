/*
 * Tests the help engine: showing a help file in a window of its own, reusing that window, the
 * notice for a file that cannot be shown, closing by file name, placement beside the owner, and
 * the search for the file. One engine serves the whole run, and its window is deleted after each
 * test so that the next starts without one. Most tests call showContents() and then inspect the
 * window and the text browser in it. The program's real help file is also checked against the
 * messages the core produces, so a reworded message fails here until the help text follows.
 */
#include "Utf8.h"
#include "desktop/Placement.h"
#include "help/HelpEngine.h"

#include "press/Press.h"
#include "settlement/SheetNames.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <optional>

using namespace pocheta;

namespace {

// The macro must expand to a string literal, as the compiler joins it with the rest of the path.
// The path does not depend on the working folder.
const QString RealHelp = QStringLiteral(POCHETA_SOURCE_DIR "/help/Pocheta.hlp");
// A bare name, so it goes through the search for a file, unlike the absolute paths used elsewhere.
// No test creates it.
const QString AbsentName = QStringLiteral("tst_help_absent.hlp");

// One engine for the run, as the application object holds one; it ends before
// the application object does.
std::optional<HelpEngine> engine;

// Valid only between initTestCase() and cleanupTestCase(); outside them the optional is empty and
// dereferencing it is undefined.
HelpEngine &Engine()
{
    return *engine;
}

// Null when no help window is open or when it holds no browser of that name. The pointer dies with
// the window, so fetch it again after a call that may replace the window.
QTextBrowser *Browser()
{
    QWidget *window = Engine().window();
    return window ? window->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser")) : nullptr;
}

// True only if every byte was accepted. An existing file is overwritten, but a missing parent
// folder is not created, so callers make it first.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names are only looked up, so a set is enough; the hrefs keep their order and their repeats.
struct Anchors {
    QSet<QString> names;
    QStringList hrefs;
};

Anchors CollectAnchors(const QTextDocument &document)
{
    Anchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Anchors are stored in the character format of text fragments, not in the blocks. A
            // link whose text changes format half-way spans two fragments and so adds its href
            // twice.
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString &name : format.anchorNames())
                anchors.names.insert(name);
            // A target such as <a name="contents"> is an anchor too but has no href, so it counts
            // as a name and not as a link.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                anchors.hrefs.append(format.anchorHref());
        }
    }
    return anchors;
}

// Removes the files and folders a test put beside the executable, even when
// the test fails half-way.
struct Cleanup {
    QStringList files;
    QStringList folders;
    ~Cleanup()
    {
        // Files go first, because rmdir() removes only empty folders. A path that was never
        // created just makes the call return false.
        for (const QString &file : files)
            QFile::remove(file);
        for (const QString &folder : folders)
            QDir().rmdir(folder);
    }
};

} // namespace

// QTest runs initTestCase() before the first test, cleanup() after each test and each data row,
// and cleanupTestCase() at the end.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void contents_data();
    void contents();
    void linksOfTheHelpFileResolve();
    void helpFileQuotesMessages_data();
    void helpFileQuotesMessages();
    void askingAgainReusesWindow();
    void unavailableFile_data();
    void unavailableFile();
    void quit_data();
    void quit();
    void placement_data();
    void placement();
    void fitsTheScreenWithItsFrame();
    void placementCountsTheFrames();
    void locateOrder_data();
    void locateOrder();

private:
    QString TempPath(const QString &name) const { return temp_.filePath(name); }

    // Belongs to the test object, so files written here last across all tests and are deleted with
    // it. The _data slots run after initTestCase() and may add to it.
    QTemporaryDir temp_;
};

void TestHelp::initTestCase()
{
    // Built here and not as a plain global, which would be constructed before main() had made the
    // application object.
    engine.emplace();
    QVERIFY(temp_.isValid());
    QVERIFY(QFile::exists(RealHelp));
    // It has no title element, so contents() can check the window title made from the file's name:
    // small.hlp gives "small ヘルプ".
    QVERIFY(WriteFile(TempPath(QStringLiteral("small.hlp")),
                      "<html><head><meta charset=\"utf-8\"></head><body>"
                      "<h1><a name=\"contents\"></a>小さな目次</h1><p>本文</p></body></html>"));
}

void TestHelp::cleanupTestCase()
{
    // Left to static destruction, the engine would go after the application object, too late for
    // any widget it still held.
    engine.reset();
}

void TestHelp::cleanup()
{
    // Deleting null does nothing, so this also suits tests that opened no window or closed it with
    // quit(). The tests rely on the engine noticing the deletion and making a new window next
    // time.
    delete Engine().window();
}

void TestHelp::contents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");

    QTest::newRow("temporary file without title")
        << TempPath(QStringLiteral("small.hlp")) << QStringLiteral("小さな目次")
        << QStringLiteral("small ヘルプ");
    QTest::newRow("program's help file")
        << RealHelp << QStringLiteral("目次") << QStringLiteral("Pocheta ヘルプ");
}

void TestHelp::contents()
{
    QFETCH(QString, path);
    QFETCH(QString, heading);
    QFETCH(QString, title);

    QWidget owner;
    owner.show();
    QVERIFY(Engine().showContents(&owner, path));

    QWidget *window = Engine().window();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("HelpWindow"));
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The owner is passed to showContents() but does not become the parent. Otherwise the help
    // window would be destroyed along with the owner at the end of this test.
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(Browser());
    QVERIFY(Browser()->toPlainText().contains(heading));
    // With the check below, this shows that the user can go on working in the owner while help is
    // open.
    QVERIFY(owner.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelp::linksOfTheHelpFileResolve()
{
    QVERIFY(Engine().showContents(nullptr, RealHelp));
    QVERIFY(Browser());
    const Anchors anchors = CollectAnchors(*Browser()->document());

    QVERIFY(anchors.names.contains(QStringLiteral("contents")));
    QVERIFY2(anchors.hrefs.size() >= 12, "the contents list links every topic");
    for (const QString &href : anchors.hrefs) {
        // Each link must stay within the file and have a target: "#example" needs an anchor named
        // "example", which mid(1) gets by dropping the "#".
        QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
        QVERIFY2(anchors.names.contains(href.mid(1)), qPrintable(href));
    }

    // Following a link moves within the file; a link leading outside it is
    // not followed.
    QScrollBar *scroll = Browser()->verticalScrollBar();
    // Emitting the signal stands in for a mouse click and runs the engine's handler at once, so
    // the scroll position can be read on the next line.
    emit Browser()->anchorClicked(QUrl(QStringLiteral("#example")));
    QVERIFY(scroll->value() > 0);
    const QString shown = Browser()->toPlainText();
    const int position = scroll->value();
    // The fragment "contents" exists in this file too. A handler that looked at the fragment alone
    // would jump to the top, and the position, above zero by now, would change.
    emit Browser()->anchorClicked(QUrl(QStringLiteral("https://example.com/#contents")));
    QCOMPARE(Browser()->toPlainText(), shown);
    QCOMPARE(scroll->value(), position);
    // An empty source means the browser itself never loaded a URL.
    QVERIFY(Browser()->source().isEmpty());
}

void TestHelp::helpFileQuotesMessages_data()
{
    QTest::addColumn<QString>("message");

    // What the program says, from the core that says it: every report, the
    // failure, and the hints and share text of the worked example.
    QStringList messages;
    for (ReportId id : AllReports)
        messages << QString::fromStdString(Report(id).Line1)
                 << QString::fromStdString(Report(id).Line2);
    // The shares come to 3.0 x 1 + 1.0 x 3 + 0.5 x 2 = 7 units. 10000 / 7 is about 1428.6 a unit,
    // which rounded up to hundreds gives 4300, 1500 and 800 a head. Together that is 4300 + 4500 +
    // 1600 = 10400, or 400 over the bill. The help text quotes these results, so changing an input
    // here means changing the help file.
    SheetTexts sheet;
    sheet.Bill = "10000";
    sheet.Multiplier = {"3.0", "1.0", "0.5", "0.0", "0.0", "0.0"};
    sheet.HeadCount = {"1", "3", "2", "0", "0", "0"};
    sheet.RoleText = {"部長さん", "男の人", "女の人", "(指定なし）", "(指定なし）", "(指定なし）"};
    sheet.Role1 = RoleKind::Preset;
    const PressOutcome example = Press(sheet, Rounding::Hundred);
    // Checked before the texts are read, as they are wanted from a settled press only.
    QVERIFY(example.Settled());
    messages << QString::fromStdString(example.Text.RoleHint[0])
             << QString::fromStdString(example.Text.TotalHint)
             << QString::fromStdString(example.Text.BalanceHint);
    // Only the first and last lines are looked for in the help. Both calls need a non-empty list,
    // and split() returns at least one element even for empty text.
    const QStringList shareLines = QString::fromStdString(example.ShareText).split('\n');
    messages << shareLines.first() << shareLines.last();
    // The copy command as its menu shows it, with the access key.
    messages << FromUtf8(CopyResultsLabel) + QStringLiteral("(C)");
    // One person whose multiplier gives no share units: nothing to divide by.
    sheet.Multiplier = {"0.05", "0.0", "0.0", "0.0", "0.0", "0.0"};
    // The bill and the roles stay from the example above; only multipliers and head counts change,
    // so the failure comes from them.
    sheet.HeadCount = {"1", "0", "0", "0", "0", "0"};
    const PressOutcome failure = Press(sheet, Rounding::Hundred);
    // Must hold before the dereference below, which needs a value to be there.
    QVERIFY(failure.Failure);
    messages << QString::fromStdString(*failure.Failure);
    // The message is also the row's name, so a text shared by two reports would give two rows with
    // the same name.
    messages.removeDuplicates();
    for (const QString &message : messages)
        QTest::newRow(qPrintable(message)) << message;
}

void TestHelp::helpFileQuotesMessages()
{
    QFETCH(QString, message);

    QVERIFY(Engine().showContents(nullptr, RealHelp));
    QVERIFY(Browser());
    // Plain text has the markup removed but keeps a newline between paragraphs, so a message must
    // stand within one paragraph of the help file to be found.
    QVERIFY(Browser()->toPlainText().contains(message));
}

void TestHelp::askingAgainReusesWindow()
{
    QWidget owner;
    owner.show();
    QVERIFY(Engine().showContents(&owner, RealHelp));
    // A QPointer turns null if the window is deleted. A raw pointer could compare equal by chance
    // to a new window at the same address.
    QPointer<QWidget> first = Engine().window();
    QVERIFY(first);
    QScrollBar *scroll = Browser()->verticalScrollBar();
    const int atContents = scroll->value();
    scroll->setValue(scroll->maximum());
    // Makes sure the page really scrolled; with a page that fitted the window, the last check
    // would prove nothing.
    QVERIFY(scroll->value() > atContents);

    QVERIFY(Engine().showContents(&owner, RealHelp));
    QCOMPARE(Engine().window(), first.data());
    QVERIFY(first->isVisible());
    // Asking again goes back to the contents, even though the window is the same one.
    QCOMPARE(Browser()->verticalScrollBar()->value(), atContents);
}

void TestHelp::unavailableFile_data()
{
    QTest::addColumn<QString>("name");

    // A folder with a file's name: the path exists, but there is nothing to read as a file.
    QVERIFY(QDir(temp_.path()).mkpath(QStringLiteral("folder.hlp")));
    // The length is given because the data contains a zero byte; without it the array would end
    // after three bytes. The bytes 0xFF and 0xFE cannot occur in UTF-8.
    QVERIFY(WriteFile(TempPath(QStringLiteral("binary.hlp")), QByteArray("?_\x03\x00\xff\xfe", 6)));

    QTest::newRow("missing absolute path") << TempPath(QStringLiteral("none.hlp"));
    QTest::newRow("missing bare name") << AbsentName;
    QTest::newRow("folder in place of the file") << TempPath(QStringLiteral("folder.hlp"));
    QTest::newRow("not UTF-8 text") << TempPath(QStringLiteral("binary.hlp"));
}

void TestHelp::unavailableFile()
{
    QFETCH(QString, name);

    QWidget owner;
    owner.show();
    // False means that the file was not shown, yet a window still opens, with a notice in it.
    QVERIFY(!Engine().showContents(&owner, name));

    QVERIFY(Engine().window());
    QVERIFY(Engine().window()->isVisible());
    QVERIFY(Browser());
    const QString text = Browser()->toPlainText();
    // The notice repeats the name as the caller gave it, be it bare or absolute.
    QVERIFY2(text.contains(name), qPrintable(text));
    // One full stop in all, and that at the very end: the notice is a single sentence.
    QCOMPARE(text.count(QStringLiteral("。")), 1);
    QVERIFY(text.endsWith(QStringLiteral("。")));
    QVERIFY(owner.isEnabled());
    QVERIFY(owner.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelp::quit_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("quitName");
    QTest::addColumn<bool>("removeFirst");
    QTest::addColumn<bool>("closes");

    const QString small = TempPath(QStringLiteral("small.hlp"));
    const QString vanishing = TempPath(QStringLiteral("vanishing.hlp"));
    QTest::newRow("same file") << RealHelp << RealHelp << false << true;
    // The extra "/./" names the same file, so comparing the two strings as they stand would not be
    // enough.
    QTest::newRow("same file spelt otherwise")
        << small << temp_.path() + QStringLiteral("/./small.hlp") << false << true;
    QTest::newRow("another file") << RealHelp << small << false << false;
    // A notice counts as showing the name that was asked for: quitting by that name closes it, and
    // by another, in the next row, does not.
    QTest::newRow("missing file's notice") << AbsentName << AbsentName << false << true;
    QTest::newRow("missing file's notice, another name") << AbsentName << small << false << false;
    // The file is gone when quit() is called, so recognising it must not depend on its still
    // existing.
    QTest::newRow("file removed while shown") << vanishing << vanishing << true << true;
}

void TestHelp::quit()
{
    QFETCH(QString, opened);
    QFETCH(QString, quitName);
    QFETCH(bool, removeFirst);
    QFETCH(bool, closes);

    if (removeFirst)
        QVERIFY(WriteFile(opened, "<html><body><h1>消える</h1></body></html>"));
    // The result is ignored on purpose: the rows with a missing file return false but still open
    // the notice that quit() is tested on.
    Engine().showContents(nullptr, opened);
    QPointer<QWidget> window = Engine().window();
    QVERIFY(window);
    if (removeFirst)
        QVERIFY(QFile::remove(opened));

    Engine().quit(quitName);
    // No event loop runs in between, so the window must be deleted by the time quit() returns; a
    // pending deleteLater() would fail here.
    QCOMPARE(window.isNull(), closes);
    QCOMPARE(Engine().window() == nullptr, closes);
}

void TestHelp::placement_data()
{
    QTest::addColumn<bool>("ownerAtRightEdge");

    QTest::newRow("room on the right") << false;
    QTest::newRow("no room on the right") << true;
}

void TestHelp::placement()
{
    QFETCH(bool, ownerAtRightEdge);

    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    const QSize ownerSize(200, 150);
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1279 the owner
    // starts at 1280 - 200 = 1080 and covers up to 1079 + 200 = 1279.
    const int left = ownerAtRightEdge ? avail.right() + 1 - ownerSize.width() : avail.left();
    owner.setGeometry(QRect(QPoint(left, avail.top() + 20), ownerSize));
    owner.show();

    QVERIFY(Engine().showContents(&owner, RealHelp));
    const QRect help = Engine().window()->frameGeometry();
    const QRect anchor = owner.frameGeometry();
    // The edges are inclusive, so the strict comparisons mean that the two frames share no column.
    if (ownerAtRightEdge)
        QVERIFY(help.right() < anchor.left());
    else
        QVERIFY(help.left() > anchor.right());
    QVERIFY(avail.contains(help));
}

// With large text (scripts/check-9-input-wayland.sh runs this at scale 1.5 on a
// 1280 x 900 screen under a window manager) the screen is short: the help
// window still stands inside its usable area with its frame.
void TestHelp::fitsTheScreenWithItsFrame()
{
    // Without a window manager no window gets a frame, and the waits below would run until they
    // timed out.
    const bool windowManager = qEnvironmentVariableIsSet("POCHETA_WINDOW_MANAGER");
    // The two rectangles are equal until the window manager has added its frame, which happens
    // some time after show(); hence the polling.
    const auto framed = [](const QWidget *window) {
        return window->frameGeometry() != window->geometry();
    };
    QWidget owner;
    // At scale 1.5 a screen of 1280 x 900 is about 853 x 600 in Qt's units. The centred owner then
    // leaves some 171 on either side.
    owner.setFixedSize(511, 410);
    pocheta::CentreOnScreen(&owner, QGuiApplication::primaryScreen());
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, 10000));
    if (windowManager)
        QTRY_VERIFY2_WITH_TIMEOUT(framed(&owner), "the owner got no frame", 5000);

    QVERIFY(Engine().showContents(&owner, RealHelp));
    QWidget *help = Engine().window();
    QVERIFY(QTest::qWaitForWindowExposed(help, 10000));
    if (windowManager)
        QTRY_VERIFY2_WITH_TIMEOUT(framed(help), "the help window got no frame", 5000);
    const QRect avail = help->screen()->availableGeometry();
    const QRect frame = help->frameGeometry();
    QVERIFY2(avail.contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a usable area of %5x%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(avail.width())
                            .arg(avail.height())));
}

// Where the help window would fit to the right of its owner by the two client
// areas alone, it goes to the left: the frames are counted. On a window manager
// (scripts/check-5-desktop.sh runs this on openbox); the rule itself is in tst_placement.
void TestHelp::placementCountsTheFrames()
{
    // Skipped, not failed: without frames the client area and the frame are the same, and there is
    // nothing to tell apart.
    if (!qEnvironmentVariableIsSet("POCHETA_WINDOW_MANAGER"))
        QSKIP("needs a window manager's frames: scripts/check-5-desktop.sh runs this on openbox");
    const auto framed = [](const QWidget *window) {
        return window->frameGeometry() != window->geometry();
    };
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setFixedSize(200, 150);
    owner.move(avail.topLeft() + QPoint(20, 40));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, 10000));
    QTRY_VERIFY2_WITH_TIMEOUT(framed(&owner), "the owner got no frame", 5000);

    // With room on the right first: the help window's width.
    QVERIFY(Engine().showContents(&owner, RealHelp));
    QPointer<QWidget> help = Engine().window();
    QTRY_VERIFY2_WITH_TIMEOUT(framed(help), "the help window got no frame", 5000);
    // width() leaves out the frame, which is what this test needs: the client area alone.
    const int width = help->width();
    // Deleted so that the next call places a new window; an open one would be reused.
    delete help;

    // The owner's client area ends where the help window's client area would just fit.
    const int clientRight = avail.right() - width - HelpEngine::GapToOwner;
    // move() sets the frame's corner while the target is a client edge, so the owner is shifted by
    // the difference. With made-up numbers, a right edge of 1279, a width of 600 and a gap of 10,
    // clientRight is 669: the help window's client area would span 680 to 1279 and just fit, but
    // with a frame around it would not.
    owner.move(owner.pos() + QPoint(clientRight - owner.geometry().right(), 0));
    // The window manager carries out the move later; asking for help sooner could place it by the
    // owner's old position.
    QTRY_COMPARE_WITH_TIMEOUT(owner.geometry().right(), clientRight, 5000);
    QVERIFY(Engine().showContents(&owner, RealHelp));
    help = Engine().window();
    QTRY_VERIFY2_WITH_TIMEOUT(framed(help), "the help window got no frame", 5000);
    const QRect frame = help->frameGeometry();
    QVERIFY2(frame.right() < owner.frameGeometry().left(),
             qPrintable(QStringLiteral("help from x %1 to %2, its owner's frame from %3 to %4")
                            .arg(frame.left())
                            .arg(frame.right())
                            .arg(owner.frameGeometry().left())
                            .arg(owner.frameGeometry().right())));
    QVERIFY(avail.contains(frame));
}

void TestHelp::locateOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<QString>("foundIn"); // "exe", "cwd" or empty

    // The process id keeps runs that share the executable's folder from finding or deleting each
    // other's files.
    const QString bare =
        QStringLiteral("tst_help_locate_%1.hlp").arg(QCoreApplication::applicationPid());
    const QString nested =
        QStringLiteral("tst_help_sub_%1/").arg(QCoreApplication::applicationPid()) + bare;
    QTest::newRow("beside the executable first") << bare << true << true << "exe";
    QTest::newRow("working folder next") << bare << false << true << "cwd";
    QTest::newRow("found nowhere") << bare << false << false << "";
    // The file lies in both places, yet the working folder's copy is expected: a name with a
    // folder part is not looked up beside the executable.
    QTest::newRow("folder part taken as it stands") << nested << true << true << "cwd";
    QTest::newRow("folder part not searched beside the executable")
        << nested << true << false << "";
}

void TestHelp::locateOrder()
{
    QFETCH(QString, name);
    QFETCH(bool, besideExecutable);
    QFETCH(bool, inWorkingFolder);
    QFETCH(QString, foundIn);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    // The working folder belongs to the whole process. Declared after work, this guard runs first,
    // so the process has left the temporary folder before that is deleted.
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });

    const QDir exeDir(QCoreApplication::applicationDirPath());
    // A bare name has the path ".", which tells it below from a name with a folder part.
    const QString subFolder = QFileInfo(name).path();
    Cleanup leftovers;
    if (besideExecutable) {
        if (subFolder != QLatin1String(".")) {
            QVERIFY(exeDir.mkpath(subFolder));
            leftovers.folders.append(exeDir.filePath(subFolder));
        }
        // Noted before the file is written, so that even a half-written file is removed if the
        // check below fails.
        leftovers.files.prepend(exeDir.filePath(name));
        QVERIFY(WriteFile(exeDir.filePath(name), "<html></html>"));
    }
    if (inWorkingFolder) {
        // For a bare name this is mkpath("."), which succeeds because the folder is already there.
        QVERIFY(QDir(work.path()).mkpath(subFolder));
        QVERIFY(WriteFile(QDir(work.path()).filePath(name), "<html></html>"));
    }

    QString expected;
    if (foundIn == QLatin1String("exe"))
        expected = exeDir.filePath(name);
    else if (foundIn == QLatin1String("cwd"))
        expected = QDir(work.path()).filePath(name);
    // A row with no place to be found leaves expected empty, and cleanPath() keeps it so: locate()
    // must then return an empty path.
    QCOMPARE(HelpEngine::locate(name), QDir::cleanPath(expected));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
