/*
 * Checks the main window from its start state through role picks, typed text and keyboard travel
 * to its closing, along with the geometry, captions and fonts of what it shows. The tests reach
 * controls by object name through Control() and RowName(), and VerifyRow() compares a row's three
 * fields, their locks and their colours in one go. The layout test walks a whole form with
 * PlacedControls() and CaptionCut(), and does so for the two dialogs as well. Expected values
 * presume the start state when a test begins; this class has no set-up or clean-up of its own.
 */
#include "Forms.h"
#include "MainWindowDriver.h"
#include "ModalWatchdog.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "forms/AboutB.h"
#include "forms/ErrD.h"
#include "forms/MainF.h"
#include "forms/RadioGroup.h"
#include "roles/RolePresets.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <QTest>

using namespace pocheta;
using namespace pocheta::test;
using pocheta::test::Pick;
using pocheta::test::TypeInto;

namespace {

// The fill of a locked field. It is compared with palette entries and, in
// lockedFieldsAreCyanWhenDisabled(), with a painted pixel.
const QColor Aqua(0, 255, 255);

// Finds a descendant of the main window by name and type, however deeply its panel is nested. A
// missing name or a wrong type ends the whole run through qFatal, so callers use the result
// without a null check. T has to be given for anything that is not a widget, such as a QAction.
template <typename T = QWidget> T *Control(const QString &name)
{
    T *widget = MainWindow()->findChild<T *>(name);
    if (!widget)
        qFatal("no control named %s", qPrintable(name));
    return widget;
}

// Rows count from 1 to 6, as in the object names: RowName("XEdit", 3) gives "XEdit3".
QString RowName(const char *prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row);
}

// What VerifyRow() expects of a row. The mode defaults to normal, so {"0.0", "0", "0"} describes
// an ordinary row in full.
struct RowState {
    QString multiplier, headCount, payment;
    bool contribution = false;
};

// A failing QCOMPARE returns from this function only: the test is marked as failed, but the caller
// goes on with its next statement.
void VerifyRow(int row, const RowState &expected)
{
    auto *x = Control<QLineEdit>(RowName("XEdit", row));
    auto *sum = Control<QLineEdit>(RowName("SumEdit", row));
    auto *pay = Control<QLineEdit>(RowName("Edit", row));
    QCOMPARE(x->text(), expected.multiplier);
    QCOMPARE(sum->text(), expected.headCount);
    QCOMPARE(pay->text(), expected.payment);
    // The two modes are mirror images. A normal row has multiplier and head count open and the
    // payment locked; a contribution row has the payment open and the other two locked.
    const bool normal = !expected.contribution;
    QCOMPARE(x->isEnabled(), normal);
    QCOMPARE(sum->isEnabled(), normal);
    QCOMPARE(pay->isEnabled(), !normal);
    // Only "cyan or not" is compared, so the colour of an open field may be whatever the style or
    // theme gives it.
    QCOMPARE(x->palette().color(QPalette::Base) == Aqua, !normal);
    QCOMPARE(sum->palette().color(QPalette::Base) == Aqua, !normal);
    QCOMPARE(pay->palette().color(QPalette::Base) == Aqua, normal);
}

// The controls a form places under `parent`, depth first: not the inner parts
// of a combo box, field or button, nor windows of their own such as a popup list.
QList<QWidget *> PlacedControls(const QWidget *parent)
{
    QList<QWidget *> controls;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // The cast gives null for children that are not widgets, such as layouts and actions.
        if (!widget || widget->isWindow() || widget->isHidden())
            continue;
        controls << widget;
        // Any other widget counts as a container and is entered, so its children follow it in the
        // list. Siblings can therefore lie apart, with the contents of a panel between them.
        if (!qobject_cast<QComboBox *>(widget) && !qobject_cast<QLineEdit *>(widget) &&
            !qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QLabel *>(widget))
            controls << PlacedControls(widget);
    }
    return controls;
}

// A control as a failure names it: its object name, or its class and caption.
QString Name(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    // An unnamed push button captioned OK reads "QPushButton OK"; any other unnamed widget reads
    // as its class alone.
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return QString::fromLatin1(widget->metaObject()->className()) +
           (button ? " " + button->text() : QString());
}

// QRect(8, 8, 129, 201) reads "(8, 8, 129 x 201)".
QString Text(const QRect &rect)
{
    return QString("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// What of a control's caption does not fit it, or an empty text.
QString CaptionCut(const QWidget *widget)
{
    // Only widths are measured, here and for the buttons below. A caption of several lines needs
    // the width of its widest line, and contentsRect() leaves out the frame and margins.
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        int widest = 0;
        for (const QString &line : label->text().split('\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (widest > label->contentsRect().width())
            return QString("caption needs %1 px, has %2")
                .arg(widest)
                .arg(label->contentsRect().width());
    } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        // Styles give push buttons a least width; the caption needs only the contents area.
        QStyleOptionButton option;
        // The style computes the contents area from the option, so the option must first carry the
        // button's own size, font and state.
        option.initFrom(button);
        option.text = button->text();
        const int room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // An ampersand marks the access key and takes no room, so "&OK" is measured as "OK".
        // remove() changes the string in place, hence the copy.
        const int needs =
            button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
        if (needs > room)
            return QString("caption needs %1 px, has %2").arg(needs).arg(room);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // Reached by check boxes and radio buttons; push buttons are QAbstractButtons too, so
        // their branch has to stand before this one. The size hint includes the indicator, which
        // is why it is held against the full width. Without a caption there is nothing to cut.
        if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
            return QString("caption needs %1 px, has %2")
                .arg(button->sizeHint().width())
                .arg(button->width());
    }
    // An empty text also covers controls that match no branch, such as fields and panels.
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot that shares its name, which then runs once per table
// row, so both names must change together.
class TestMainForm : public WindowFixture {
    Q_OBJECT

private slots:
    void window();
    void initialState_data();
    void initialState();
    void lockedFieldsAreCyanWhenDisabled();
    void geometry_data();
    void geometry();
    void layout_data();
    void layout();
    void fonts_data();
    void fonts();
    void roleLists();
    void formCreateRunsNoHandler();
    void rounding();
    void menu();

    void rolePresets_data();
    void rolePresets();
    void contributionMode();
    void typedText_data();
    void typedText();
    void keyboardPickRunsHandler();
    void roleChangeTouchesOnlyItsRow();
    void tabOrder();
    void exitClosesTheWindow();
};

void TestMainForm::window()
{
    QCOMPARE(MainWindow()->windowTitle(), QString("Pocheta"));
    QCOMPARE(MainWindow()->centralWidget()->size(), QSize(511, 392));
    // Equal limits mean the user cannot resize the window.
    QCOMPARE(MainWindow()->minimumSize(), MainWindow()->maximumSize());
    // The client area is 392 px high and the menu bar comes on top of it. The bar's size hint is
    // used because the window has not been shown yet.
    QCOMPARE(MainWindow()->height(), 392 + MainWindow()->menuBar()->sizeHint().height());
    const Qt::WindowFlags flags = MainWindow()->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!QApplication::windowIcon().isNull());
    // QIcon never scales a picture up, so a full 32 x 32 result means the icon holds one at least
    // that large.
    QCOMPARE(QApplication::windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(!MainWindow()->isVisible());
    QVERIFY(!ErrorDialog()->isVisible());
    QVERIFY(!AboutDialog()->isVisible());
    // The window's own focusWidget() names the child that will get the focus on activation.
    // QApplication::focusWidget() could not tell, as the window is still hidden.
    QCOMPARE(MainWindow()->focusWidget(), Control("YenEdit"));

    // No hints before the first press.
    for (QWidget *widget : MainWindow()->findChildren<QWidget *>())
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
}

void TestMainForm::initialState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Also decides the expected colour: initialState() wants a field cyan exactly when it is not
    // enabled.
    QTest::addColumn<bool>("enabled");

    for (int row = 1; row <= 6; ++row) {
        QTest::addRow("XEdit%d", row) << RowName("XEdit", row) << "0.0" << true;
        QTest::addRow("SumEdit%d", row) << RowName("SumEdit", row) << "0" << true;
        QTest::addRow("Edit%d", row) << RowName("Edit", row) << "0" << false;
        // The opening bracket is half width and the closing one full width. The text is compared
        // character by character, so both must stay as they are.
        QTest::addRow("CmbBox%d", row) << RowName("CmbBox", row) << "(指定なし）" << true;
    }
    QTest::newRow("ZeninEdit") << "ZeninEdit"
                               << "0" << false;
    QTest::newRow("KeiYenEdit") << "KeiYenEdit"
                                << "0" << false;
    QTest::newRow("NowZanEdit") << "NowZanEdit"
                                << "0" << false;
    QTest::newRow("YenEdit") << "YenEdit"
                             << "0" << true;
}

void TestMainForm::initialState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    QWidget *widget = Control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->palette().color(QPalette::Base) == Aqua, !enabled);
    } else {
        // The table holds only fields and role boxes, so what is not a QLineEdit must be a
        // QComboBox. Another kind of control in the table needs a branch of its own.
        auto *box = qobject_cast<QComboBox *>(widget);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(box->currentIndex(), 0);
    }
    QCOMPARE(widget->isEnabled(), enabled);
    // The check boxes have no rows in the table, so they are looked at here, again with each table
    // row.
    for (int row = 1; row <= 6; ++row)
        QVERIFY(!Control<QCheckBox>(RowName("CheckBox", row))->isChecked());
}

// A palette entry does not prove what the style paints for a disabled field, so the field is
// rendered and one pixel is read.
void TestMainForm::lockedFieldsAreCyanWhenDisabled()
{
    auto *edit = Control<QLineEdit>("KeiYenEdit");
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    // At a pixel ratio of 1 the image is 113 x 20, and the pixel sampled below is (107, 10), near
    // the right edge.
    const QImage image = edit->grab().toImage();
    // The middle of the field, away from frame and text.
    QCOMPARE(QColor(image.pixel(image.width() - 6, image.height() / 2)), Aqua);
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), Aqua);
}

void TestMainForm::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // Relative to the parent named in the second column. A width of -1 means that only the corner
    // is checked.
    QTest::addColumn<QRect>("rect");

    QTest::newRow("Panel2") << "Panel2"
                            << "ClientArea" << QRect(0, 0, 511, 281);
    QTest::newRow("Panel3") << "Panel3"
                            << "Panel2" << QRect(8, 8, 129, 201);
    QTest::newRow("Panel4") << "Panel4"
                            << "Panel2" << QRect(144, 8, 65, 201);
    QTest::newRow("head-count panel") << "HeadCountPanel"
                                      << "Panel2" << QRect(216, 8, 57, 201);
    QTest::newRow("Panel7") << "Panel7"
                            << "Panel2" << QRect(280, 8, 65, 201);
    QTest::newRow("Panel5") << "Panel5"
                            << "Panel2" << QRect(352, 8, 153, 201);
    QTest::newRow("Panel6") << "Panel6"
                            << "Panel2" << QRect(144, 216, 361, 57);
    QTest::newRow("CalcBitBtn") << "CalcBitBtn"
                                << "Panel2" << QRect(24, 224, 89, 33);
    for (int row = 1; row <= 6; ++row) {
        // Rows are 24 px apart: row 1 starts at 48 and row 6 at 168. A field 20 px high then
        // covers 168 to 187, inside the 201 px of its panel. The check boxes share these tops
        // though they are only 17 px high.
        const int top = 48 + 24 * (row - 1);
        QTest::addRow("CmbBox%d", row)
            << RowName("CmbBox", row) << "Panel3" << QRect(8, top, 113, 20);
        QTest::addRow("XEdit%d", row) << RowName("XEdit", row) << "Panel4" << QRect(8, top, 50, 20);
        QTest::addRow("SumEdit%d", row)
            << RowName("SumEdit", row) << "HeadCountPanel" << QRect(8, top, 40, 20);
        QTest::addRow("CheckBox%d", row)
            << RowName("CheckBox", row) << "Panel7" << QRect(24, top, 25, 17);
        QTest::addRow("Edit%d", row) << RowName("Edit", row) << "Panel5" << QRect(32, top, 113, 20);
    }
    QTest::newRow("ZeninEdit") << "ZeninEdit"
                               << "Panel6" << QRect(80, 8, 41, 20);
    QTest::newRow("KeiYenEdit") << "KeiYenEdit"
                                << "Panel6" << QRect(240, 8, 113, 20);
    QTest::newRow("NowZanEdit") << "NowZanEdit"
                                << "Panel6" << QRect(272, 32, 81, 20);
    QTest::newRow("ZanRadioGp") << "ZanRadioGp"
                                << "ClientArea" << QRect(8, 288, 225, 89);
    QTest::newRow("Panel1") << "Panel1"
                            << "ClientArea" << QRect(240, 288, 265, 97);
    QTest::newRow("YenEdit") << "YenEdit"
                             << "Panel1" << QRect(80, 32, 161, 24);
    QTest::newRow("black rule") << "BillRule"
                                << "Panel1" << QRect(40, 72, 217, 3);
    // Labels size themselves to their captions: only their corner is fixed.
    const struct {
        const char *name, *parent;
        int left, top;
    } labels[] = {{"Label5", "Panel3", 40, 16},         {"Label6", "Panel4", 18, 16},
                  {"Label7", "HeadCountPanel", 12, 16}, {"Label3", "Panel7", 8, 8},
                  {"Label4", "Panel7", 8, 24},          {"Label8", "Panel5", 40, 16},
                  {"Label9", "Panel5", 12, 50},         {"Label10", "Panel5", 12, 74},
                  {"Label11", "Panel5", 12, 98},        {"Label12", "Panel5", 12, 122},
                  {"Label13", "Panel5", 12, 148},       {"Label14", "Panel5", 12, 172},
                  {"TotalLabel", "Panel6", 16, 8},      {"Label17", "Panel6", 128, 10},
                  {"Label18", "Panel6", 218, 10},       {"ZanLabel", "Panel6", 152, 36},
                  {"Label19", "Panel6", 244, 35},       {"Label1", "Panel1", 24, 8},
                  {"Label2", "Panel1", 40, 40}};
    // The -1 sizes are the mark that geometry() tests for; they are never compared as sizes.
    for (const auto &label : labels)
        QTest::newRow(label.name) << label.name << label.parent
                                  << QRect(label.left, label.top, -1, -1);
}

void TestMainForm::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    QWidget *widget = Control(name);
    // Checked before the numbers, which mean nothing under another parent.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (rect.width() < 0) {
        QCOMPARE(widget->pos(), rect.topLeft());
        // Never clipped: the label is as wide as its caption needs.
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        // right() is left + width - 1, so a label at 8 that is 57 px wide ends at 64 and just fits
        // a parent of 65.
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
    } else {
        QCOMPARE(widget->geometry(), rect);
    }
}

// What the numbers above stand for, over every control of each form as it
// shows: it lies whole inside its parent, its caption fits, and no two
// siblings overlap but those the form stacks on purpose.
void TestMainForm::layout_data()
{
    QTest::addColumn<QString>("form");
    // Each pair is written as layout() builds it: names in alphabetical order, joined by a plus
    // sign. The lists must match exactly, so a listed pair that no longer overlaps fails as well.
    QTest::addColumn<QStringList>("stacked"); // sibling pairs that overlap on purpose

    QTest::newRow("main window") << "TMainForm" << QStringList{};
    // The report's lines stand on the sunken frame.
    QTest::newRow("error dialog with the first report")
        << "TErrDlg" << QStringList{"Bevel1+ErrLabel1", "Bevel1+ErrLabel2"};
    QTest::newRow("About box") << "TAboutBox" << QStringList{};
}

void TestMainForm::layout()
{
    QFETCH(QString, form);
    QFETCH(QStringList, stacked);

    QStringList faults;
    QStringList overlapping;
    // Collects faults instead of asserting. A failed QCOMPARE would leave only the lambda, and
    // this way one run reports every fault of the form.
    const auto check = [&](const QWidget *root) {
        const QList<QWidget *> controls = PlacedControls(root);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget *control = controls[i];
            const QWidget *parent = control->parentWidget();
            // A control's geometry is in its parent's coordinates, as is the parent's rect(),
            // which starts at (0, 0). The two can be compared directly.
            if (!parent->rect().contains(control->geometry()))
                faults << QString("%1 %2 leaves %3 %4")
                              .arg(Name(control), Text(control->geometry()), Name(parent),
                                   Text(parent->rect()));
            const QString cut = CaptionCut(control);
            if (!cut.isEmpty())
                faults << Name(control) + ": " + cut;
            // Starting at i + 1 meets each pair once. The list mixes levels, and rectangles under
            // different parents use different origins, so only controls with the same parent are
            // compared.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (controls[j]->parentWidget() == parent &&
                    controls[j]->geometry().intersects(control->geometry())) {
                    QStringList pair{Name(control), Name(controls[j])};
                    // The pair reads the same whichever control was created first.
                    pair.sort();
                    overlapping << pair.join('+');
                }
            }
        }
        // Makes the result independent of the order of the children, as the comparison with the
        // expected list is ordered.
        overlapping.sort();
    };

    ModalWatchdog watchdog;
    // Dialogs are examined through this callback, so it must be in place before a press or a menu
    // action brings one up.
    watchdog.inspect = [&](const QWidget *dialog) { check(dialog); };
    if (form == "TErrDlg") {
        Press(); // the bill is still 0
        QCOMPARE(watchdog.records.size(), 1);
        QCOMPARE(watchdog.records.first().objectName, form);
    } else if (form == "TAboutBox") {
        Control<QAction>("About1")->trigger();
        // Without this count the case would pass even if no dialog appeared: check() would never
        // run and both lists would stay empty, just as expected for this form.
        QCOMPARE(watchdog.records.size(), 1);
        QCOMPARE(watchdog.records.first().objectName, form);
    } else {
        MainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
        // Starting from the central widget leaves out the menu bar, which belongs to the window
        // itself.
        check(MainWindow()->centralWidget());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(overlapping, stacked);
}

void TestMainForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");

    // The application's default text colour, for controls that are given none of their own.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor navy(0, 0, 128), green(0, 128, 0), blue(0, 0, 255);
    QTest::newRow("window font") << "XEdit3" << 12 << false << text;
    QTest::newRow("column header") << "Label5" << 13 << true << navy;
    QTest::newRow("column header 2") << "Label7" << 13 << true << navy;
    QTest::newRow("result header") << "Label8" << 13 << true << green;
    QTest::newRow("balance header") << "ZanLabel" << 13 << true << green;
    QTest::newRow("total header") << "TotalLabel" << 16 << true << green;
    QTest::newRow("unit sign") << "Label14" << 15 << true << text;
    QTest::newRow("persons sign") << "Label17" << 15 << true << text;
    QTest::newRow("bill sign") << "Label2" << 19 << true << text;
    QTest::newRow("bill amount") << "YenEdit" << 16 << false << text;
    QTest::newRow("exclusion note") << "Label4" << 11 << false << navy;
    QTest::newRow("button") << "CalcBitBtn" << 13 << true << blue;
    QTest::newRow("role box") << "CmbBox2" << 12 << false << text;
}

void TestMainForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, color);

    QWidget *widget = Control(name);
    // pixelSize() is -1 for a font set in points, so this also proves that the size was set in
    // pixels.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // Each kind of control draws its caption with a different palette entry. Fields and role boxes
    // get Text, which the colour check below passes over.
    const QPalette::ColorRole role = qobject_cast<QPushButton *>(widget) ? QPalette::ButtonText
                                     : qobject_cast<QLabel *>(widget)    ? QPalette::WindowText
                                                                         : QPalette::Text;
    if (role != QPalette::Text)
        QCOMPARE(widget->palette().color(role), color);
    // Japanese text must come out in an installed face that has the glyphs, never as boxes.
    QVERIFY2(QFontDatabase::hasFamily(widget->font().family()),
             qPrintable(widget->font().family()));
    // QFontInfo tells which face Qt really picked, which may differ from the one asked for, so a
    // failure names the former.
    const QFontInfo info(widget->font());
    QVERIFY2(QFontMetrics(widget->font()).inFont(QChar(0x5186)), qPrintable(info.family()));
}

void TestMainForm::roleLists()
{
    for (int row = 1; row <= 6; ++row) {
        auto *box = Control<QComboBox>(RowName("CmbBox", row));
        QVERIFY(box->isEditable());
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(box->maxVisibleItems(), 8);
        // The list depends on the row: row 1 has the contribution entry, the others do not.
        const auto &list = RoleList(row);
        QCOMPARE(box->count(), static_cast<int>(list.size()));
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(box->itemText(i), QString::fromUtf8(list[static_cast<std::size_t>(i)]));
        // Typed text never becomes an item.
        box->lineEdit()->setFocus();
        TypeInto(box, "幹事");
        // Return is the key on which an editable combo box may add its text as an item, so the
        // count is compared only after it.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), static_cast<int>(list.size()));
        QCOMPARE(box->currentText(), QString("幹事"));
    }
}

void TestMainForm::formCreateRunsNoHandler()
{
    // A role handler always sets the field colours; start-up leaves the form's own.
    for (int row = 1; row <= 6; ++row) {
        // Qt sets this attribute when a palette is assigned to the widget itself, not when one is
        // inherited, so it reveals a handler that ran even if the colours came out the same. The
        // payment fields are left out because they start locked and cyan.
        QVERIFY(!Control(RowName("XEdit", row))->testAttribute(Qt::WA_SetPalette));
        QVERIFY(!Control(RowName("SumEdit", row))->testAttribute(Qt::WA_SetPalette));
        VerifyRow(row, {"0.0", "0", "0"});
    }
}

void TestMainForm::rounding()
{
    auto *group = Control<RadioGroup>("ZanRadioGp");
    QCOMPARE(group->title(), QString("丸め"));
    QCOMPARE(group->itemIndex(), 1);
    const QStringList captions{"十円単位", "百円単位", "五百円単位", "千円単位", "１万円単位"};
    QCOMPARE(group->items(), captions);
    // Two columns, filled column by column.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(group->button(i)->text(), captions[i]);
    // Five items in two columns make three rows: items 0, 1 and 2 run down the left column, 3 and
    // 4 down the right one beside 0 and 1.
    QCOMPARE(group->button(0)->x(), group->button(2)->x());
    QVERIFY(group->button(0)->y() < group->button(1)->y());
    QVERIFY(group->button(1)->y() < group->button(2)->y());
    QCOMPARE(group->button(3)->y(), group->button(0)->y());
    QCOMPARE(group->button(4)->y(), group->button(1)->y());
    QVERIFY(group->button(3)->x() > group->button(0)->x());
    for (int i = 0; i < 5; ++i) {
        QVERIFY(group->rect().contains(group->button(i)->geometry()));
        QVERIFY(group->button(i)->width() >=
                group->button(i)->fontMetrics().horizontalAdvance(captions[i]));
    }
    // Goes through the real button, to show that itemIndex() follows the user's click.
    QTest::mouseClick(group->button(4), Qt::LeftButton);
    QCOMPARE(group->itemIndex(), 4);
}

void TestMainForm::menu()
{
    auto *bar = Control<QMenuBar>("MainMenu1");
    auto *help = Control<QMenu>("Help1");
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().first()->menu(), help);
    QCOMPARE(help->title(), QString("ヘルプ(&H)"));
    const QList<QAction *> items = help->actions();
    QCOMPARE(items.size(), 4);
    const QStringList names{"About1", "Tutorial1", "N1", "Exit1"};
    // The "-" only keeps the indexes in step with the names; the separator's text is not compared.
    const QStringList captions{"ﾊﾞｰｼﾞｮﾝ情報(&A)", "使い方(&U)", "-", "終了(&X)"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(items[i]->objectName(), names[i]);
        // The letters after the ampersands work inside the open menu only; no item has a shortcut
        // of its own.
        QCOMPARE(items[i]->shortcut(), QKeySequence());
        if (i == 2)
            QVERIFY(items[i]->isSeparator());
        else
            QCOMPARE(items[i]->text(), captions[i]);
    }
}

void TestMainForm::rolePresets_data()
{
    QTest::addColumn<int>("row");
    // The same role sits one place later in row 1, whose list has the contribution entry at index
    // 1: the chairman is 2 there and 1 in row 3, the child 17 there and 16 in row 6.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("headCount");

    QTest::newRow("row 3 chairman") << 3 << 1 << "10.0"
                                    << "1";
    QTest::newRow("row 1 chairman") << 1 << 2 << "10.0"
                                    << "1";
    QTest::newRow("row 2 president") << 2 << 2 << "8.0"
                                     << "1";
    QTest::newRow("row 1 president") << 1 << 3 << "8.0"
                                     << "1";
    QTest::newRow("row 4 short of money") << 4 << 12 << "0.8"
                                          << "1";
    QTest::newRow("row 5 adult") << 5 << 15 << "1.0"
                                 << "1";
    QTest::newRow("row 6 child") << 6 << 16 << "0.5"
                                 << "1";
    QTest::newRow("row 1 child") << 1 << 17 << "0.5"
                                 << "1";
    QTest::newRow("row 1 adult") << 1 << 16 << "1.0"
                                 << "1";
    QTest::newRow("row 2 not specified") << 2 << 0 << "0.0"
                                         << "0";
}

void TestMainForm::rolePresets()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QString, multiplier);
    QFETCH(QString, headCount);

    // Typed values and a shown payment are replaced by the preset.
    Control<QLineEdit>(RowName("XEdit", row))->setText("7.5");
    // These starting values match no preset in the table, so a field the handler failed to rewrite
    // would show.
    Control<QLineEdit>(RowName("SumEdit", row))->setText("12");
    Control<QLineEdit>(RowName("Edit", row))->setText("4300");
    // Ticked beforehand so that the last check can tell that a role change leaves it alone.
    Control<QCheckBox>(RowName("CheckBox", row))->setChecked(true);
    Pick(Control<QComboBox>(RowName("CmbBox", row)), index);
    VerifyRow(row, {multiplier, headCount, "0"});
    QVERIFY(Control<QCheckBox>(RowName("CheckBox", row))->isChecked());
}

void TestMainForm::contributionMode()
{
    auto *box = Control<QComboBox>("CmbBox1");
    Control<QLineEdit>("Edit1")->setText("4300");
    Pick(box, 1);
    VerifyRow(1, {"1.0", "0", "4300", true});

    // Again: the presets are rewritten, the contributed sum is left alone.
    Control<QLineEdit>("Edit1")->setText("3000");
    Pick(box, 1);
    VerifyRow(1, {"1.0", "0", "3000", true});

    // Leaving the mode clears the contributed 3000: the payment field goes back to "0" and is
    // locked again.
    Pick(box, 3); // 社長さん
    VerifyRow(1, {"8.0", "1", "0"});

    // Entering and leaving again by "not specified" must unlock the row and put back the start
    // values.
    Pick(box, 1);
    Pick(box, 0);
    VerifyRow(1, {"0.0", "0", "0"});

    // Rows 2 to 6 never know the contribution entry.
    Pick(Control<QComboBox>("CmbBox2"), 1);
    // Index 1 is the chairman in this row, so it takes an ordinary preset and stays in normal
    // mode.
    VerifyRow(2, {"10.0", "1", "0"});
}

void TestMainForm::typedText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("contribution");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("headCount");

    // The "1.0" and "0" expected here are not presets of the typed text: typedText() picks the
    // contribution entry first in row 1, and its values remain when no item matches.
    QTest::newRow("no item: fields kept, normal mode") << 1 << "幹事さん" << false << "1.0"
                                                       << "0";
    // The text is the beginning of the contribution entry. An editable combo box completes typed
    // text by default, and that must not turn it into the item.
    QTest::newRow("a prefix of an item selects nothing") << 1 << "カン" << false << "1.0"
                                                         << "0";
    QTest::newRow("exact item text selects it") << 1 << "部長さん" << false << "3.0"
                                                << "1";
    QTest::newRow("typing the contribution entry") << 1 << "カンパ" << true << "1.0"
                                                   << "0";
    for (int row = 2; row <= 6; ++row)
        QTest::addRow("row %d: exact item text selects it", row)
            << row << "社長さん" << false << "8.0"
            << "1";
}

void TestMainForm::typedText()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, contribution);
    QFETCH(QString, multiplier);
    QFETCH(QString, headCount);

    auto *box = Control<QComboBox>(RowName("CmbBox", row));
    // Row 1 starts in contribution mode, so each typed text also has to show whether it ends or
    // keeps that mode.
    if (row == 1)
        Pick(box, 1);
    // A sum typed in contribution mode, or a payment shown by the last press.
    Control<QLineEdit>(RowName("Edit", row))->setText("2500");
    TypeInto(box, typed);
    QCOMPARE(box->currentText(), typed);
    // findText() gives -1 when no item equals the text, which is the "no item" case of the next
    // line.
    QCOMPARE(ItemIndex(box), box->findText(typed));
    // The 2500 survives in contribution mode or when no item matches. A matched role resets it:
    // "カン" keeps 2500, while "部長さん" gives "0".
    const QString payment = (contribution || ItemIndex(box) < 0) ? "2500" : "0";
    VerifyRow(row, {multiplier, headCount, payment, contribution});
}

void TestMainForm::keyboardPickRunsHandler()
{
    auto *box = Control<QComboBox>("CmbBox2");
    box->lineEdit()->setFocus();
    // The key goes to the text field because that is what holds the focus in an editable box. The
    // first Down moves from index 0 to the chairman, 10.0, the second to the president, 8.0.
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 1);
    VerifyRow(2, {"10.0", "1", "0"});
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    VerifyRow(2, {"8.0", "1", "0"});
}

void TestMainForm::roleChangeTouchesOnlyItsRow()
{
    const QStringList others{"YenEdit",   "XEdit2",     "SumEdit2",  "Edit2",
                             "ZeninEdit", "KeiYenEdit", "NowZanEdit"};
    // Each field gets a number of its own, from 11 in YenEdit to 17 in NowZanEdit, so that a
    // cleared or swapped field shows.
    int value = 11;
    for (const QString &name : others)
        Control<QLineEdit>(name)->setText(QString::number(value++));
    Control<QCheckBox>("CheckBox2")->setChecked(true);
    // Differs from the start value of 1, so a reset would be noticed.
    Control<RadioGroup>("ZanRadioGp")->setItemIndex(3);

    // One ordinary role and then the contribution entry, to run the handler in both modes.
    Pick(Control<QComboBox>("CmbBox1"), 5);
    Pick(Control<QComboBox>("CmbBox1"), 1);

    // Starting again at 11 in the same list order gives each field the number it was set to.
    value = 11;
    for (const QString &name : others)
        QCOMPARE(Control<QLineEdit>(name)->text(), QString::number(value++));
    QVERIFY(Control<QCheckBox>("CheckBox2")->isChecked());
    QCOMPARE(Control<RadioGroup>("ZanRadioGp")->itemIndex(), 3);
}

void TestMainForm::tabOrder()
{
    MainWindow()->show();
    // Tab moves the focus as QApplication sees it, which needs an active window.
    QApplication::setActiveWindow(MainWindow());
    QVERIFY(QTest::qWaitForWindowActive(MainWindow()));
    QCOMPARE(QApplication::focusWidget(), Control("YenEdit"));

    // Presses Tab the given number of times from wherever the focus is and names each stop. The
    // key is sent to the current focus widget every time, so callers set the starting point first.
    auto visit = [](int steps, Qt::KeyboardModifiers modifiers) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget *focus = QApplication::focusWidget();
            // An editable role box takes the focus in its text field.
            if (qobject_cast<QComboBox *>(focus->parentWidget()))
                focus = focus->parentWidget();
            names << focus->objectName();
        }
        return names;
    };

    // The order goes column by column: 18 stops in three columns, the button, six check boxes, one
    // stop for the rounding group and back to YenEdit, 27 steps in all. The payment fields are
    // missing because Tab passes over disabled widgets.
    QStringList expected;
    for (const char *prefix : {"CmbBox", "XEdit", "SumEdit"})
        for (int row = 1; row <= 6; ++row)
            expected << RowName(prefix, row);
    expected << "CalcBitBtn";
    for (int row = 1; row <= 6; ++row)
        expected << RowName("CheckBox", row);
    expected << "ZanRadioGpItem1"
             << "YenEdit";
    QCOMPARE(visit(static_cast<int>(expected.size()), Qt::NoModifier), expected);

    // The arrow keys move within the rounding group and select as they go.
    auto *group = Control<RadioGroup>("ZanRadioGp");
    group->button(1)->setFocus();
    QTest::keyClick(group->button(1), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), group->button(2));
    QCOMPARE(group->itemIndex(), 2);
    // Only the selected button of the group is a Tab stop, so going backwards from YenEdit must
    // now land on item 2.
    Control("YenEdit")->setFocus();
    QCOMPARE(visit(1, Qt::ShiftModifier), QStringList{"ZanRadioGpItem2"});
    // Puts the start value back, as the last check of this test expects item 1.
    group->setItemIndex(1);

    // In contribution mode the contribution field joins, in place of row 1's locked fields.
    Pick(Control<QComboBox>("CmbBox1"), 1);
    Control("YenEdit")->setFocus();
    // With two fields locked and one opened, the button is stop 18: six boxes, five multipliers,
    // five head counts, Edit1, the button. Twenty steps pass it and end among the check boxes,
    // before the round closes.
    const QStringList withContribution = visit(20, Qt::NoModifier);
    QVERIFY(!withContribution.contains("XEdit1"));
    QVERIFY(!withContribution.contains("SumEdit1"));
    // indexOf() is -1 for a missing name, while the right side is at least 0, so an absent Edit1
    // fails too.
    QCOMPARE(withContribution.indexOf("Edit1"), withContribution.indexOf("SumEdit6") + 1);
    QCOMPARE(withContribution.indexOf("CalcBitBtn"), withContribution.indexOf("Edit1") + 1);

    Control("YenEdit")->setFocus();
    QCOMPARE(visit(1, Qt::ShiftModifier), QStringList{"ZanRadioGpItem1"});
}

void TestMainForm::exitClosesTheWindow()
{
    MainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    // A typed value must survive minimising and restoring.
    Control<QLineEdit>("XEdit2")->setText("2.5");
    MainWindow()->showMinimized();
    MainWindow()->showNormal();
    QCOMPARE(Control<QLineEdit>("XEdit2")->text(), QString("2.5"));

    Control<QAction>("Exit1")->trigger();
    QVERIFY(!MainWindow()->isVisible());
    // Ended means the message loop returns; a window merely hidden leaves it running.
    QEventLoop loop;
    // Ends the wait with -1 if the application has not quit by then, so that exec() returning 0
    // means the loop ended through the quit. Without the timer a failure would hang the test.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(-1); });
    QVERIFY2(loop.exec() == 0, "the message loop still runs 5 s after 終了");
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
POCHETA_GUI_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
