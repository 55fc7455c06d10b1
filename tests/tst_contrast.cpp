// Every visible text of the main window, the error dialog, the About box and
// the exception box against what it is actually drawn on, at least 3:1, from
// grabs of the real widgets. ctest runs it on the offscreen platform's light
// palette; scripts/check-5-desktop.sh runs it on X under the GTK platform theme
// with Adwaita and Adwaita dark and under a dark qt6ct scheme
// (POCHETA_EXPECT_THEME says which face the desktop gives).
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "WindowFixture.h"
#include "desktop/Contrast.h"
#include "desktop/ReadableFace.h"
#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "roles/RolePresets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::ModalWatchdog;

namespace {

constexpr double Readable = 3.0;

// WCAG relative luminance, from 0 for black to 1 for white. The three weights add up to 1, and
// green counts for most of it.
double Luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        // Channel values up to 10 take the straight part (10 / 255 = 0.0392) and 11 upwards takes
        // the power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The order of the colours does not matter, since the lighter one always goes on top. Results run
// from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05). The grabs are judged
// by this formula and not by the program's ContrastRatio, which contrastRatio() tests separately.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as drawn: the commonest colour of its area is what it stands on,
// and the glyphs' strongest pixel is how far the text stands out from it.
struct Measure {
    QString what;
    // Stays 0 when the measured area holds no pixels, so a text with no area is reported by
    // Failures and does not pass unseen.
    double contrast = 0;
    QRgb background = 0;
    QRgb text = 0;
};

Measure MeasureArea(const QString &what, const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    // Clipping keeps image.pixel() within bounds. An area wholly outside the image becomes empty
    // and the loops do not run.
    const QRect inside = area.intersected(image.rect());
    // QRect's bottom and right are the last pixels inside it, hence <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    Measure measure{what};
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            measure.background = it.key();
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = Contrast(it.key(), measure.background);
        // The background is compared with itself too and gives 1, so an area of a single colour
        // ends at 1:1 with text equal to background, which is below the limit.
        if (contrast > measure.contrast) {
            measure.contrast = contrast;
            measure.text = it.key();
        }
    }
    return measure;
}

// At a device pixel ratio of 2 a 100 x 20 widget is grabbed as 200 x 40 pixels. Scaling back to
// the widget's size makes one image pixel one widget coordinate, so that rectangles from the
// layout and the style can be used on the image as they are. The default scaling picks pixels
// without blending them, so it adds no colours of its own.
QImage Grab(QWidget *widget)
{
    return widget->grab().toImage().scaled(widget->size()).convertToFormat(QImage::Format_RGB32);
}

// The areas where texts are drawn, away from frames, bevels and indicators.
QList<Measure> MeasureTexts(QWidget *window)
{
    QList<Measure> measures;
    // Selected text stands on the highlight colour, which could become the commonest colour and be
    // measured in place of the field's own.
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->deselect();
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // An empty label has no glyphs and would measure 1:1, a false failure. The other kinds of
        // widget below are passed over for the same reason.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        measures << MeasureArea(label->objectName() + " \"" + label->text() + "\"", Grab(label),
                                label->contentsRect());
    }
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || edit->text().isEmpty())
            continue;
        QString name = edit->objectName();
        // The line edit inside a spin box or an editable combo box has no name of its own or one
        // that Qt gave it, so the parent's name is what identifies it in a failure.
        if (name.isEmpty() || name.startsWith("qt_"))
            name = edit->parentWidget()->objectName();
        measures << MeasureArea(name + " \"" + edit->text() + "\"", Grab(edit),
                                edit->rect().adjusted(3, 3, -3, -3));
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Four pixels off each side leave out a push button's bevel, whose light and dark edges
        // could otherwise pass for the strongest glyph pixel.
        QRect area = button->rect().adjusted(4, 4, -4, -4);
        // A radio button's indicator lies beside its text, well inside the margin cut above, so
        // the style is asked for the contents rectangle alone.
        if (qobject_cast<QRadioButton *>(button))
            area = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        measures << MeasureArea(button->objectName() + " \"" + button->text() + "\"", Grab(button),
                                area);
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>()) {
        if (!group->isVisible() || group->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        // initFrom() copies only the general widget state. The style works out the label's
        // rectangle from the title, so the title has to be set here.
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect area = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, group);
        measures << MeasureArea(group->objectName() + " \"" + group->title() + "\"", Grab(group),
                                area);
    }
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        // The titles on a menu bar are actions and not child widgets, so findChildren() cannot
        // reach them. Their places come from the bar's own layout.
        for (QAction *action : bar->actions())
            measures << MeasureArea("menu \"" + action->text() + "\"", Grab(bar),
                                    bar->actionGeometry(action).adjusted(2, 2, -2, -2));
    }
    return measures;
}

// Gives one line for each text below the limit and an empty string when there is none, which is
// also the result for an empty list. A contrast of 2.569 in green on dark grey ends in "2.57:1
// (#008000 on #303030)".
QString Failures(const QList<Measure> &measures)
{
    QStringList failures;
    for (const Measure &m : measures) {
        // A contrast of exactly 3 passes.
        if (m.contrast < Readable)
            failures << QString("%1: %2:1 (%3 on %4)")
                            .arg(m.what)
                            .arg(m.contrast, 0, 'f', 2)
                            .arg(QColor(m.text).name(), QColor(m.background).name());
    }
    return failures.join("\n");
}

// Compares the window with its own text, so no fixed lightness is needed: #303030 under white text
// is dark (48 < 255). Equal lightness counts as light.
bool IsDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace

class TestContrast : public WindowFixture {
    Q_OBJECT

public:
    // MeasureTexts passes over widgets that are not visible, so the main window has to be shown
    // for its texts to be found.
    TestContrast() : WindowFixture({.watchdogMs = 20, .show = true}) {}

private slots:
    void initTestCase();

    void windows_data();
    void windows();
    void contrastRatio_data();
    void contrastRatio();
    void readableFace_data();
    void readableFace();

private:
    // Filled by windows() for the main window and by the watchdog's inspect callback for a dialog.
    QList<Measure> measures_;
};

void TestContrast::initTestCase()
{
    // A theme that did not load would test the toolkit's default face instead.
    const QString expected = qEnvironmentVariable("POCHETA_EXPECT_THEME");
    // With the variable unset or holding another value nothing is checked. A failure here makes Qt
    // Test skip the test functions. DesktopPalette() is asked because the application's palette
    // may already have been replaced by the light face.
    if (expected == "dark")
        QVERIFY2(IsDark(DesktopPalette()), "the desktop theme did not give a dark palette");
    else if (expected == "light")
        QVERIFY2(!IsDark(DesktopPalette()), "the desktop theme did not give a light palette");
}

void TestContrast::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("texts"); // at least this many texts are measured
    QTest::newRow("main window after the worked example") << "TMainForm" << 55;
    QTest::newRow("main window with row 1 in contribution mode") << "contribution" << 55;
    QTest::newRow("error dialog") << "TErrDlg" << 3;
    QTest::newRow("About box") << "TAboutBox" << 4;
    QTest::newRow("exception box") << "ExceptionBox" << 2;
}

void TestContrast::windows()
{
    QFETCH(QString, window);
    QFETCH(int, texts);
    // Without this, a dialog that never reached the callback would be judged by the texts of the
    // row before it.
    measures_.clear();
    // Set before OpenDialog(), because a dialog must be measured while it is still on the screen.
    watchdog()->inspect = [this](QWidget *dialog) {
        [[maybe_unused]] const bool shown = QTest::qWaitForWindowExposed(dialog);
        measures_ = MeasureTexts(dialog);
    };

    if (window == "TMainForm" || window == "contribution") {
        Sheet sheet = WorkedExample();
        if (window == "contribution") {
            sheet.rows[0].role = ContributionIndex;
            sheet.contribution = "2000";
        }
        Fill(sheet);
        Press();
        // No record means that the press brought up no dialog, so the window measured next shows a
        // finished calculation.
        QCOMPARE(watchdog()->records.size(), 0);
        measures_ = MeasureTexts(MainWindow());
    } else {
        OpenDialog(window);
    }
    if (window != "TMainForm" && window != "contribution")
        QCOMPARE(watchdog()->records.size(), 1);
    // Failures() returns an empty string for an empty list, so without this count a window in
    // which nothing was found would pass.
    QVERIFY2(measures_.size() >= texts,
             qPrintable(QString("%1 texts found").arg(measures_.size())));
    const QString failures = Failures(measures_);
    QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures));
}

void TestContrast::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
    // The lighter colour comes first here and second in the row for black on white, so both orders
    // are covered.
    QTest::newRow("mid grey on white, either way round")
        << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.5422;
    // 5 / 255 = 0.0196 is below 0.03928, so the luminance is 0.0196 / 12.92 = 0.00152 and the
    // ratio 1.05 / 0.05152.
    QTest::newRow("near black, on the curve's straight part")
        << QColor(5, 5, 5) << QColor(Qt::white) << 20.3814;
    QTest::newRow("the design's blue on the light face")
        << QColor(0, 0, 255) << QColor(0xef, 0xef, 0xef) << 7.4726;
    // Below 3:1, which is why the same grey counts as a face to be replaced in
    // readableFace_data().
    QTest::newRow("the design's green on a dark face")
        << QColor(0, 128, 0) << QColor(0x30, 0x30, 0x30) << 2.5690;
}

// The ratio the desktop's palette is judged by, against figures worked out by hand.
void TestContrast::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected figures are given to four decimals, hence the tolerance.
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.0001,
             qPrintable(QString::number(ContrastRatio(a, b), 'f', 4)));
}

void TestContrast::readableFace_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("windowText");
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("replaced");
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor dark(0x30, 0x30, 0x30);
    QTest::newRow("a white desktop stays") << white << black << white << white << black << false;
    QTest::newRow("a dark desktop gives way") << dark << white << dark << dark << white << true;
    // Only the button differs from the white desktop. Blue on #303030 comes to about 1.5:1.
    QTest::newRow("dark buttons on a white window give way")
        << white << black << dark << white << black << true;
    // White text would read well on this base, at about 13:1. #505050 reaches only about 1.6:1, so
    // it is the fields' text that decides this row.
    QTest::newRow("dark fields on a white window give way")
        << white << black << white << dark << QColor(0x50, 0x50, 0x50) << true;
}

// The desktop's palette stays unless the design's colours, the button's blue
// or the fields' text would not read on it; then the light face stands in.
void TestContrast::readableFace()
{
    QFETCH(QColor, window);
    QFETCH(QColor, windowText);
    QFETCH(QColor, button);
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(bool, replaced);
    const QPalette before = QApplication::palette();
    // A failing QCOMPARE returns from the function at once. The guard puts the palette back even
    // then, so the next row starts from the real one.
    auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette desktop;
    desktop.setColor(QPalette::Window, window);
    desktop.setColor(QPalette::WindowText, windowText);
    desktop.setColor(QPalette::Button, button);
    desktop.setColor(QPalette::Base, base);
    desktop.setColor(QPalette::Text, text);
    QApplication::setPalette(desktop);

    // Takes no palette as argument, so the row's colours must already be the application's when it
    // is called.
    KeepReadableFace();
    // The desktop's own palette must still be available after a replacement, since initTestCase()
    // judges the theme by it.
    QCOMPARE(DesktopPalette().color(QPalette::Active, QPalette::Window), window);
    const QPalette shown = QApplication::palette();
    QCOMPARE(shown.color(QPalette::Active, QPalette::Window),
             replaced ? QColor(0xef, 0xef, 0xef) : window);
    QCOMPARE(shown.color(QPalette::Active, QPalette::Button),
             replaced ? QColor(0xef, 0xef, 0xef) : button);
    QCOMPARE(shown.color(QPalette::Active, QPalette::Base), replaced ? QColor(Qt::white) : base);
}

POCHETA_GUI_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
