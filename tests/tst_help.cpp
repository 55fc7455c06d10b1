#include "ui/HelpEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

using pocheta::HelpContents;
using pocheta::HelpEngine;
using pocheta::HelpQuit;

namespace {

const QString RealHelp = QStringLiteral(POCHETA_SOURCE_DIR "/help/Pocheta.hlp");
const QString AbsentName = QStringLiteral("tst_help_absent.hlp");

HelpEngine &Engine()
{
    return HelpEngine::Instance();
}

QTextBrowser *Browser()
{
    QWidget *window = Engine().Window();
    return window ? window->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser")) : nullptr;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Anchors {
    QSet<QString> names;
    QStringList hrefs;
};

Anchors CollectAnchors(const QTextDocument &document)
{
    Anchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString &name : format.anchorNames())
                anchors.names.insert(name);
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
        for (const QString &file : files)
            QFile::remove(file);
        for (const QString &folder : folders)
            QDir().rmdir(folder);
    }
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    void locateOrder_data();
    void locateOrder();
    void otherCommandsAreRefused_data();
    void otherCommandsAreRefused();

private:
    QString TempPath(const QString &name) const { return temp_.filePath(name); }

    QTemporaryDir temp_;
};

void TestHelp::initTestCase()
{
    QVERIFY(temp_.isValid());
    QVERIFY(QFile::exists(RealHelp));
    QVERIFY(WriteFile(TempPath(QStringLiteral("small.hlp")),
                      "<html><head><meta charset=\"utf-8\"></head><body>"
                      "<h1><a name=\"contents\"></a>小さな目次</h1><p>本文</p></body></html>"));
}

void TestHelp::cleanup()
{
    delete Engine().Window();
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
    QVERIFY(Engine().Run(&owner, path, HelpContents, 1));

    QWidget *window = Engine().Window();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("HelpWindow"));
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(Browser());
    QVERIFY(Browser()->toPlainText().contains(heading));
    QVERIFY(owner.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelp::linksOfTheHelpFileResolve()
{
    QVERIFY(Engine().Run(nullptr, RealHelp, HelpContents, 0));
    QVERIFY(Browser());
    const Anchors anchors = CollectAnchors(*Browser()->document());

    QVERIFY(anchors.names.contains(QStringLiteral("contents")));
    QVERIFY2(anchors.hrefs.size() >= 12, "the contents list links every topic");
    for (const QString &href : anchors.hrefs) {
        QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
        QVERIFY2(anchors.names.contains(href.mid(1)), qPrintable(href));
    }

    // Following a link moves within the file; a link leading outside it is
    // not followed.
    QScrollBar *scroll = Browser()->verticalScrollBar();
    emit Browser()->anchorClicked(QUrl(QStringLiteral("#example")));
    QVERIFY(scroll->value() > 0);
    const QString shown = Browser()->toPlainText();
    const int position = scroll->value();
    emit Browser()->anchorClicked(QUrl(QStringLiteral("https://example.com/#contents")));
    QCOMPARE(Browser()->toPlainText(), shown);
    QCOMPARE(scroll->value(), position);
    QVERIFY(Browser()->source().isEmpty());
}

void TestHelp::helpFileQuotesMessages_data()
{
    QTest::addColumn<QString>("message");

    const char *const messages[] = {
        "入力された金額が５００万円より上になっています",
        "このソフトは５００万円以下の金額しかサポートしていません",
        "お会計に金額が入っていません",
        "または、数字以外の文字が入っています",
        "倍率で数字以外の文字があります",
        "倍率の入力範囲は、0～20.0です",
        "倍率で入力範囲外があります",
        "人数で数字以外の文字があります",
        "人数の入力範囲は、0～100です",
        "人数で入力範囲外があります",
        "使用しているメンバーすべてが加算除外されてます",
        "チェックは、使用するメンバー全てを対象には　できません",
        "カンパの金額で数字以外の文字があります",
        "もしくは入力上限の５００万円を超えています",
        "入力された金額が５００万より上になっています",
        "支払いはカンパの金額で足ります",
        "計算の必要は、ありません",
        "ゼロによる除算.",
        "部長さんは、4300円です",
        "6人で10400円の支払いです",
        "残金は400円です",
        "計算結果をコピー(C)",
        "お会計 10000円（百円単位）",
        "今回の残金 400円",
    };
    for (const char *message : messages)
        QTest::newRow(message) << QString::fromUtf8(message);
}

void TestHelp::helpFileQuotesMessages()
{
    QFETCH(QString, message);

    QVERIFY(Engine().Run(nullptr, RealHelp, HelpContents, 0));
    QVERIFY(Browser());
    QVERIFY(Browser()->toPlainText().contains(message));
}

void TestHelp::askingAgainReusesWindow()
{
    QWidget owner;
    owner.show();
    QVERIFY(Engine().Run(&owner, RealHelp, HelpContents, 1));
    QPointer<QWidget> first = Engine().Window();
    QVERIFY(first);
    QScrollBar *scroll = Browser()->verticalScrollBar();
    const int atContents = scroll->value();
    scroll->setValue(scroll->maximum());
    QVERIFY(scroll->value() > atContents);

    QVERIFY(Engine().Run(&owner, RealHelp, HelpContents, 1));
    QCOMPARE(Engine().Window(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(Browser()->verticalScrollBar()->value(), atContents);
}

void TestHelp::unavailableFile_data()
{
    QTest::addColumn<QString>("name");

    QVERIFY(QDir(temp_.path()).mkpath(QStringLiteral("folder.hlp")));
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
    QVERIFY(!Engine().Run(&owner, name, HelpContents, 1));

    QVERIFY(Engine().Window());
    QVERIFY(Engine().Window()->isVisible());
    QVERIFY(Browser());
    const QString text = Browser()->toPlainText();
    QVERIFY2(text.contains(name), qPrintable(text));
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
    QTest::newRow("same file spelt otherwise")
        << small << temp_.path() + QStringLiteral("/./small.hlp") << false << true;
    QTest::newRow("another file") << RealHelp << small << false << false;
    QTest::newRow("missing file's notice") << AbsentName << AbsentName << false << true;
    QTest::newRow("missing file's notice, another name") << AbsentName << small << false << false;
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
    Engine().Run(nullptr, opened, HelpContents, 0);
    QPointer<QWidget> window = Engine().Window();
    QVERIFY(window);
    if (removeFirst)
        QVERIFY(QFile::remove(opened));

    QVERIFY(Engine().Run(nullptr, quitName, HelpQuit, 0));
    QCOMPARE(window.isNull(), closes);
    QCOMPARE(Engine().Window() == nullptr, closes);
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
    const int left = ownerAtRightEdge ? avail.right() + 1 - ownerSize.width() : avail.left();
    owner.setGeometry(QRect(QPoint(left, avail.top() + 20), ownerSize));
    owner.show();

    QVERIFY(Engine().Run(&owner, RealHelp, HelpContents, 1));
    const QRect help = Engine().Window()->frameGeometry();
    const QRect anchor = owner.frameGeometry();
    if (ownerAtRightEdge)
        QVERIFY(help.right() < anchor.left());
    else
        QVERIFY(help.left() > anchor.right());
    QVERIFY(avail.contains(help));
}

void TestHelp::locateOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<QString>("foundIn"); // "exe", "cwd" or empty

    const QString bare =
        QStringLiteral("tst_help_locate_%1.hlp").arg(QCoreApplication::applicationPid());
    const QString nested =
        QStringLiteral("tst_help_sub_%1/").arg(QCoreApplication::applicationPid()) + bare;
    QTest::newRow("beside the executable first") << bare << true << true << "exe";
    QTest::newRow("working folder next") << bare << false << true << "cwd";
    QTest::newRow("found nowhere") << bare << false << false << "";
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
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });

    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString subFolder = QFileInfo(name).path();
    Cleanup leftovers;
    if (besideExecutable) {
        if (subFolder != QLatin1String(".")) {
            QVERIFY(exeDir.mkpath(subFolder));
            leftovers.folders.append(exeDir.filePath(subFolder));
        }
        leftovers.files.prepend(exeDir.filePath(name));
        QVERIFY(WriteFile(exeDir.filePath(name), "<html></html>"));
    }
    if (inWorkingFolder) {
        QVERIFY(QDir(work.path()).mkpath(subFolder));
        QVERIFY(WriteFile(QDir(work.path()).filePath(name), "<html></html>"));
    }

    QString expected;
    if (foundIn == QLatin1String("exe"))
        expected = exeDir.filePath(name);
    else if (foundIn == QLatin1String("cwd"))
        expected = QDir(work.path()).filePath(name);
    QCOMPARE(HelpEngine::Locate(name), QDir::cleanPath(expected));
}

void TestHelp::otherCommandsAreRefused_data()
{
    QTest::addColumn<unsigned>("command");

    QTest::newRow("context (1)") << 1u;
    QTest::newRow("help on help (4)") << 4u;
}

void TestHelp::otherCommandsAreRefused()
{
    QFETCH(unsigned, command);

    QVERIFY(!Engine().Run(nullptr, RealHelp, command, 0));
    QVERIFY(!Engine().Window());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
