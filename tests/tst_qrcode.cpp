// The QR code of the last settlement, for the others at the table: the command
// beside 計算結果をコピー, its dialog, and what a camera reads off it. The code
// is read back by zbarimg from a picture of the dialog as shown: on an X server
// (scripts/check-8-copy.sh, with openbox and under a dark theme) the window as
// the X server holds it, offscreen the dialog as Qt draws it.
#include "Forms.h"
#include "MainWindowDriver.h"
#include "WindowFixture.h"

#include "Utf8.h"
#include "desktop/PageAddress.h"
#include "desktop/ReadableFace.h"
#include "forms/MainF.h"
#include "forms/QrCode.h"
#include "forms/QrCodeD.h"
#include "settlement/ShareLink.h"
#include "settlement/SheetNames.h"

#include <QAccessible>
#include <QClipboard>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QAction *CodeCommand()
{
    return Control<QAction>(MainWindow(), "ShowResultsCode");
}

// What a camera reads off `picture`, as zbarimg decodes it: the symbol's bytes,
// or null when it finds no QR code.
QByteArray Scan(const QImage &picture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    if (!picture.save(file))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {"--raw", "-q", "--set", "*.enable=0", "--set", "qrcode.enable=1", file});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit ||
        zbar.exitCode() != 0)
        return {};
    QByteArray out = zbar.readAllStandardOutput();
    // zbarimg ends each symbol with a newline of its own.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// The dialog as the user sees it: on X the window's pixels as the X server
// holds them (what the compositor and a screenshot show), else as Qt draws it.
QImage Picture(QWidget *dialog)
{
    if (!OnX11())
        return dialog->grab().toImage();
    QProcess import;
    import.start(QStringLiteral("import"),
                 {"-window", QString::number(dialog->winId()), QStringLiteral("png:-")});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

// Whether the code in `picture` stands black on white, pixel for pixel: in
// the label's place (to a device pixel, where a fractional scale factor
// rounds it), a white ring of the quiet zone's width around pixels that are
// all pure black or pure white.
bool BlackOnWhite(const QImage &picture, const QLabel *image, int modules)
{
    const QPoint at = image->mapTo(image->window(), image->contentsRect().topLeft());
    const qreal ratio = picture.width() / static_cast<qreal>(image->window()->width());
    const QSize size = image->pixmap().size();
    const int quiet = size.width() * QrQuietZone / modules;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const auto crisp = [&](QPoint corner) {
        const QImage area = rgb.copy(QRect(corner, size));
        if (area.size() != size || quiet < QrQuietZone)
            return false;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const QRgb pixel = area.pixel(x, y) & 0xffffffU;
                const bool ring = x < quiet || y < quiet || x >= area.width() - quiet ||
                                  y >= area.height() - quiet;
                if (pixel != 0xffffffU && (ring || pixel != 0))
                    return false;
            }
        }
        return true;
    };
    const QPoint expected(qRound(at.x() * ratio), qRound(at.y() * ratio));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (crisp(expected + QPoint(dx, dy)))
                return true;
        }
    }
    return false;
}

// What the dialog showed while it was open.
struct Seen {
    bool shown = false;
    QString title;
    QString accessibleName; // the dialog's, as a screen reader gets it
    int accessibleRole = -1;
    QString text;
    QString note;
    QString imageName;
    QString imageDescription;
    bool imageShown = false;
    QByteArray scanned;
    bool blackOnWhite = false;
    QString screen;
    QRect frame;
    bool closedByKey = false;
    QString focusAfterTab;
    QSizeF codeSize; // logical pixels
    int modules = 0;
};

// The six rows in use, each with a role name typed in Japanese.
Sheet SixJapaneseRows()
{
    return Sheet{"36000",
                 {Row{.typedRole = "幹事の田中さん", .headCount = "1", .multiplier = "1.0"},
                  Row{.typedRole = "部長（営業）", .headCount = "1", .multiplier = "3.0"},
                  Row{.typedRole = "課長さん", .headCount = "2", .multiplier = "2.0"},
                  Row{.typedRole = "新入社員の佐藤さん", .headCount = "3", .multiplier = "0.5"},
                  Row{.typedRole = "ゲスト様", .headCount = "2", .multiplier = "1.5"},
                  Row{.typedRole = "今月はつらい人", .headCount = "1", .multiplier = "0.3"}},
                 {},
                 3};
}

} // namespace

class TestQrCode : public WindowFixture {
    Q_OBJECT

public:
    TestQrCode()
        : WindowFixture({.watchdogMs = 20, .show = true, .activate = true, .waitActive = true})
    {}

private slots:
    void init();

    void offUntilAPressSucceeds_data();
    void offUntilAPressSucceeds();
    void showsTheShareText_data();
    void showsTheShareText();
    void closesAndGivesTheFocusBack_data();
    void closesAndGivesTheFocusBack();
    void inTheCopyCommandsMenus();
    void textToCopyByKeyboard();
    void tooLongForACode();
    void linkOfTheSheetAsPressed();

private:
    // Opens the dialog through its command and records what it showed; `close`
    // runs on the dialog before the watchdog would close it.
    void open(const std::function<void(QWidget *)> &close = {});

    Seen seen_;
};

void TestQrCode::init()
{
    seen_ = {};
    WindowFixture::init();
}

void TestQrCode::open(const std::function<void(QWidget *)> &close)
{
    watchdog()->inspect = [this, close](QWidget *dialog) {
        seen_.shown = true;
        // A window manager maps and frames the dialog some time after it is shown.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(dialog);
        QTest::qWait(OnX11() ? 300 : 0);
        seen_.title = dialog->windowTitle();
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(dialog)) {
            seen_.accessibleName = iface->text(QAccessible::Name);
            seen_.accessibleRole = iface->role();
        }
        seen_.screen = dialog->screen()->name();
        seen_.frame = dialog->frameGeometry();
        seen_.text = Control<QLabel>(dialog, "CodeText")->text();
        seen_.note = Control<QLabel>(dialog, "CodeNote")->text();
        const auto *image = Control<QLabel>(dialog, "CodeImage");
        seen_.imageName = image->accessibleName();
        seen_.imageDescription = image->accessibleDescription();
        seen_.imageShown = image->isVisible() && !image->pixmap().isNull();
        seen_.codeSize = image->pixmap().deviceIndependentSize();
        if (seen_.imageShown) {
            const QImage picture = Picture(dialog);
            seen_.scanned = Scan(picture);
            const std::optional<QImage> code = QrCodeImage(seen_.imageDescription.toUtf8());
            seen_.blackOnWhite = code && BlackOnWhite(picture, image, code->width());
            seen_.modules = code ? code->width() : 0;
        }
        if (close) {
            close(dialog);
            seen_.closedByKey = !dialog->isVisible();
        }
    };
    CodeCommand()->trigger();
    watchdog()->inspect = {};
}

void TestQrCode::offUntilAPressSucceeds_data()
{
    QTest::addColumn<bool>("successFirst");
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<bool>("enabled");

    const Sheet noBill{"", {}, {}, 1};
    const Sheet nobody{"100", {Row{.role = 0}, Row{.role = 0}, Row{.role = 0}}, {}, 1};
    QTest::newRow("a report before any success") << false << noBill << false;
    QTest::newRow("division by zero before any success") << false << nobody << false;
    QTest::newRow("a success") << false << WorkedExample() << true;
    QTest::newRow("a report after a success") << true << noBill << true;
    QTest::newRow("division by zero after a success") << true << nobody << true;
}

// Like the copy command: off before the first successful press; a press that
// stops keeps the last success.
void TestQrCode::offUntilAPressSucceeds()
{
    QFETCH(bool, successFirst);
    QFETCH(Sheet, sheet);
    QFETCH(bool, enabled);

    QVERIFY(!CodeCommand()->isEnabled());
    if (successFirst) {
        Fill(WorkedExample());
        Press();
    }
    Fill(sheet);
    Press();
    QCOMPARE(CodeCommand()->isEnabled(), enabled);
    QCOMPARE(CodeCommand()->isEnabled(),
             Control<QAction>(MainWindow(), "CopyResults")->isEnabled());
    QCOMPARE(CodeCommand()->text(), FromUtf8(ResultsCodeLabel) + QStringLiteral("(&Q)"));

    CodeCommand()->trigger();
    QStringList shown;
    for (const ModalRecord &record : watchdog()->records)
        shown << record.objectName;
    // Whatever the failed press showed, then the code of the last success alone.
    QCOMPARE(shown.endsWith(QStringLiteral("TQrCodeDlg")), enabled);
    if (enabled)
        QCOMPARE(watchdog()->records.last().title, FromUtf8(ResultsCodeTitle));
}

void TestQrCode::showsTheShareText_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("worked example") << WorkedExample() << "お会計 10000円（百円単位）";
    QTest::newRow("six rows with Japanese role names")
        << SixJapaneseRows() << "お会計 36000円（千円単位）";
}

// The share text under the code, as the copy command gives it; the code holds
// it byte for byte (or, in a build with the page's address, the link), black on
// white, and says so to a screen reader.
void TestQrCode::showsTheShareText()
{
    QFETCH(Sheet, sheet);
    QFETCH(QString, firstLine);

    Fill(sheet);
    Press();
    QVERIFY(watchdog()->records.isEmpty());
    Control<QAction>(MainWindow(), "CopyResults")->trigger();
    const QString shareText = QGuiApplication::clipboard()->text();
    QVERIFY(shareText.startsWith(firstLine + '\n'));
    open();

    QVERIFY(seen_.shown);
    QCOMPARE(seen_.title, FromUtf8(ResultsCodeTitle));
    QCOMPARE(seen_.accessibleName, seen_.title);
    QCOMPARE(seen_.accessibleRole, int(QAccessible::Dialog));
    QCOMPARE(seen_.text, shareText);
    QVERIFY(seen_.imageShown);
    QVERIFY2(seen_.blackOnWhite, "the code stands black on white in its quiet zone");
    // Large enough to read across a table where the screen has the room: at
    // least 300 pixels wide, a module at least 4.
    if (MainWindow()->screen()->availableGeometry().height() * 2 / 3 >= 400) {
        QVERIFY2(seen_.codeSize.width() >= 300,
                 qPrintable(QString::number(seen_.codeSize.width())));
        QVERIFY(seen_.codeSize.width() / seen_.modules >= 4);
    }
    // Under a dark desktop theme too (scripts/check-8-copy.sh): the theme took.
    const QByteArray theme = qgetenv("POCHETA_EXPECT_THEME");
    if (!theme.isEmpty())
        QCOMPARE(DesktopPalette().color(QPalette::Window).lightness() < 128, theme == "dark");
    if (PageUrl.empty()) {
        QCOMPARE(seen_.scanned, shareText.toUtf8());
        QCOMPARE(seen_.note, FromUtf8(ResultsCodeTextNote));
        QCOMPARE(seen_.imageName, FromUtf8(ResultsCodeOfText));
        QCOMPARE(seen_.imageDescription, shareText);
    } else {
        const QString page = FromUtf8(PageUrl) + QLatin1Char('#');
        QVERIFY2(QString::fromUtf8(seen_.scanned).startsWith(page), seen_.scanned.constData());
        QCOMPARE(seen_.note, FromUtf8(ResultsCodeLinkNote));
        QCOMPARE(seen_.imageName, FromUtf8(ResultsCodeOfLink));
        QCOMPARE(seen_.imageDescription, QString::fromUtf8(seen_.scanned));
    }
}

void TestQrCode::closesAndGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape, from the calculate button") << "CalcBitBtn"
                                                       << "Escape";
    QTest::newRow("the close button, from the calculate button") << "CalcBitBtn"
                                                                 << "button";
    QTest::newRow("Escape, from the bill") << "YenEdit"
                                           << "Escape";
    QTest::newRow("Enter on the close button, from a multiplier") << "XEdit2"
                                                                  << "Enter";
}

void TestQrCode::closesAndGivesTheFocusBack()
{
    QFETCH(QString, focus);
    QFETCH(QString, how);

    Fill(WorkedExample());
    Press();
    auto *before = Control<QWidget>(MainWindow(), focus.toLatin1().constData());
    before->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), before);
    open([how](QWidget *dialog) {
        QVERIFY(Control<QPushButton>(dialog, "CloseBtn")->hasFocus());
        if (how == "Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == "Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(Control<QPushButton>(dialog, "CloseBtn"), Qt::LeftButton);
    });
    QVERIFY(seen_.shown);
    QVERIFY2(seen_.closedByKey, qPrintable(how + " closes the dialog"));
    QTRY_VERIFY(QApplication::activeWindow() == MainWindow());
    QTRY_COMPARE(QApplication::focusWidget(), before);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Where 計算結果をコピー is offered, the code is offered after it.
void TestQrCode::inTheCopyCommandsMenus()
{
    for (const char *name : {"Panel5", "Panel6", "CalcBitBtn"}) {
        auto *widget = Control<QWidget>(MainWindow(), name);
        const QList<QAction *> actions = widget->actions();
        const qsizetype copy = actions.indexOf(Control<QAction>(MainWindow(), "CopyResults"));
        QVERIFY2(copy >= 0, name);
        QCOMPARE(actions.indexOf(CodeCommand()), copy + 1);
    }
}

// Tab takes the focus from the close button to the text, whose keys select
// and copy it as a user without a mouse does.
void TestQrCode::textToCopyByKeyboard()
{
    Fill(WorkedExample());
    Press();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    open([this](QWidget *dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        seen_.focusAfterTab = focused ? focused->objectName() : QString();
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(seen_.focusAfterTab, QStringLiteral("CodeText"));
    QCOMPARE(QGuiApplication::clipboard()->text(), WorkedExampleShareText());
}

// A text longer than any QR code holds is said to be so; the text is still
// there to read and copy.
void TestQrCode::tooLongForACode()
{
    const QString text = QString(1000, QChar(0x3042)); // 3000 bytes of UTF-8
    QVERIFY(!QrCodeImage(text.toUtf8()));
    TQrCodeDlg dialog(MainWindow());
    watchdog()->inspect = [this](QWidget *shown) {
        seen_.shown = true;
        seen_.note = Control<QLabel>(shown, "CodeNote")->text();
        seen_.text = Control<QLabel>(shown, "CodeText")->text();
        seen_.imageShown = Control<QLabel>(shown, "CodeImage")->isVisible();
        seen_.imageDescription = shown->accessibleDescription();
    };
    dialog.showCode(text, QString());
    QVERIFY(seen_.shown);
    QCOMPARE(seen_.note, FromUtf8(ResultsCodeTooLong));
    QCOMPARE(seen_.text, text);
    QVERIFY(!seen_.imageShown);
    // A screen reader reads the note and the text, and no empty line for the image.
    QCOMPARE(seen_.imageDescription, FromUtf8(ResultsCodeTooLong) + '\n' + text);
    // A link too long for a code gives way to the text.
    seen_ = {};
    dialog.showCode(QStringLiteral("お会計 100円"), QStringLiteral("https://x.example/#") + text);
    QCOMPARE(seen_.note, FromUtf8(ResultsCodeTextNote));
}

// The link carries the sheet as it stood when pressed, the bill as written
// back; later typing changes nothing until the next press.
void TestQrCode::linkOfTheSheetAsPressed()
{
    if (PageUrl.empty())
        QSKIP("needs a build with POCHETA_PAGE_URL (scripts/check-8-copy.sh builds one)");
    Sheet sheet = WorkedExample();
    sheet.bill = QStringLiteral(" 010000 ");
    Fill(sheet);
    Press();
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText(QStringLiteral("999"));
    open();
    const QString page = FromUtf8(PageUrl) + QLatin1Char('#');
    const QString scanned = QString::fromUtf8(seen_.scanned);
    QVERIFY2(scanned.startsWith(page), qPrintable(scanned));
    // Read as the page reads its fragment.
    QString fragment = scanned.mid(page.size());
    fragment.replace(QLatin1Char('+'), QLatin1Char(' '));
    QCOMPARE(QUrl::fromPercentEncoding(fragment.toUtf8()),
             QStringLiteral("v=1&b=10000&r=1&c1=部長さん&x1=3.0&s1=1&c2=男の人&x2=1.0&s2=3"
                            "&c3=女の人&x3=0.5&s3=2"));

    // The next press has a role past a link's 64 characters: its code holds its
    // text, not the last press's link.
    Fill(
        Sheet{"10000",
              {Row{.typedRole = QString(65, QChar(0x3042)), .headCount = "2", .multiplier = "1.0"}},
              {},
              1});
    Press();
    seen_ = {};
    open();
    QVERIFY(seen_.text.startsWith(QStringLiteral("お会計 10000円")));
    QCOMPARE(QString::fromUtf8(seen_.scanned), seen_.text);
    QCOMPARE(seen_.note, FromUtf8(ResultsCodeTextNote));
}

POCHETA_GUI_TEST_MAIN(TestQrCode)
#include "tst_qrcode.moc"
