// The toolkit's floor for start-up: a plain Qt Widgets program that builds the
// same widgets as Pocheta's windows, with the same captions and geometry, the
// way generated form code builds them (parented widgets at fixed rectangles),
// and nothing else: no fonts, colours, icon, help or handlers of its own.
//
// Main window: menu bar with one menu of four actions, 9 frames, 19 labels,
// 22 line edits, 6 editable combo boxes, 6 check boxes, 1 push button and a
// group box of 5 radio buttons. Two hidden dialogs: 1 frame, 2 labels and a
// button; 1 frame, 4 labels and a button.

#include "Program.h"
#include "Utf8.h"
#include "base/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <initializer_list>

namespace {

// A rectangle in pixels, relative to the parent widget. The field order matters, as the callers
// fill it by position: {80, 32, 161, 24} is 161 wide and 24 high.
struct Box {
    int x, y, w, h;
};

// Like the other helpers below, returns a widget owned by its parent; callers must not delete it
// and may ignore the pointer. The shadow is raised for every shape.
QFrame *Frame(QWidget *parent, Box r, QFrame::Shape shape = QFrame::Panel)
{
    auto *frame = new QFrame(parent);
    frame->setGeometry(r.x, r.y, r.w, r.h);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QLabel *Label(QWidget *parent, Box r, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setGeometry(r.x, r.y, r.w, r.h);
    label->setText(text);
    return label;
}

// Passing false for enabled gives a field the user cannot edit, as used for the payments and the
// totals.
QLineEdit *Edit(QWidget *parent, Box r, const QString &text, bool enabled = true)
{
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(r.x, r.y, r.w, r.h);
    edit->setText(text);
    edit->setEnabled(enabled);
    return edit;
}

QPushButton *Button(QWidget *parent, Box r, const QString &text)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(r.x, r.y, r.w, r.h);
    button->setText(text);
    return button;
}

// The 17 roles common to all rows; BuildMainWindow puts one more into the first row's list.
const QStringList Roles{"(指定なし）",
                        "会長さん",
                        "社長さん",
                        "役員さん",
                        "部長さん",
                        "課長さん",
                        "係長さん",
                        "担当さん",
                        "ものすごくえらい人",
                        "すこしえらい人",
                        "いばってるえらい人",
                        "いばってないえらい人",
                        "今月はつらい人",
                        "男の人",
                        "女の人",
                        "大人の人",
                        "こども"};

// The client area's size, from the program's form; the menu bar as the form draws it.
constexpr int ClientWidth = POCHETA_CLIENT_WIDTH;
constexpr int ClientHeight = POCHETA_CLIENT_HEIGHT;
// Used for the provisional window size and the menu bar's first rectangle; the final height
// follows the real menu bar.
constexpr int FormMenuHeight = 21;

// Builds everything under one client widget, which becomes the central widget once it is filled.
// Each widget has a parent, so destroying the window frees them all.
void BuildMainWindow(QMainWindow *window)
{
    window->resize(ClientWidth, ClientHeight + FormMenuHeight);
    window->setWindowTitle(pocheta::ProgramTitle);
    auto *client = new QWidget(window);

    QFrame *panel1 = Frame(client, {240, 288, 265, 97});
    Label(panel1, {24, 8, 35, 12}, "お会計");
    Label(panel1, {40, 40, 21, 19}, "￥");
    Edit(panel1, {80, 32, 161, 24}, "0");
    // A horizontal line made from a frame 3 pixels high, dividing the panel below the bill.
    QFrame *rule = Frame(panel1, {40, 72, 217, 3}, QFrame::HLine);
    rule->setAutoFillBackground(true);

    QFrame *panel2 = Frame(client, {0, 0, 511, 281});
    QFrame *members = Frame(panel2, {8, 8, 129, 201});
    QFrame *multipliers = Frame(panel2, {144, 8, 65, 201});
    QFrame *headCounts = Frame(panel2, {216, 8, 57, 201});
    QFrame *excluded = Frame(panel2, {280, 8, 65, 201});
    QFrame *payments = Frame(panel2, {352, 8, 153, 201});
    Label(members, {40, 16, 50, 13}, "メンバー");
    Label(multipliers, {18, 16, 29, 13}, "倍率");
    Label(headCounts, {12, 16, 29, 13}, "人数");
    Label(excluded, {8, 8, 44, 11}, "丸め時の");
    Label(excluded, {8, 24, 44, 11}, "加算除外");
    Label(payments, {40, 16, 83, 13}, "お支払い金額");
    for (int row = 0; row < 6; ++row) {
        // Rows are 24 pixels apart and the fields 20 high: row 0 starts at 48 and row 5 at 168,
        // ending at 188 inside the 201-pixel panels.
        const int y = 48 + 24 * row;
        auto *role = new QComboBox(members);
        role->setGeometry(8, y, 113, 20);
        role->setEditable(true);
        // Enough for the longest list, the first row's 18 entries, to open without scrolling.
        role->setMaxVisibleItems(18);
        // By default, pressing Enter in an editable combo box adds the typed text to its list;
        // this keeps the list fixed.
        role->setInsertPolicy(QComboBox::NoInsert);
        // A copy, so that the extra entry goes into the first row only and the shared list stays
        // as it is.
        QStringList items = Roles;
        if (row == 0)
            items.insert(1, "カンパ");
        for (const QString &item : items)
            role->addItem(item);
        Edit(multipliers, {8, y, 50, 20}, "0.0");
        Edit(headCounts, {8, y, 40, 20}, "0");
        (new QCheckBox(excluded))->setGeometry(24, y, 25, 17);
        Label(payments, {12, y + 2, 17, 15}, "￥");
        Edit(payments, {32, y, 113, 20}, "0", false);
    }

    QFrame *totals = Frame(panel2, {144, 216, 361, 57});
    Label(totals, {16, 8, 35, 16}, "合計");
    Edit(totals, {80, 8, 41, 20}, "0", false);
    Label(totals, {128, 10, 17, 15}, "人");
    Label(totals, {218, 10, 17, 15}, "￥");
    Edit(totals, {240, 8, 113, 20}, "0", false);
    Label(totals, {152, 36, 71, 13}, "今回の残金");
    Label(totals, {244, 35, 17, 15}, "￥");
    Edit(totals, {272, 32, 81, 20}, "0", false);
    Button(panel2, {24, 224, 89, 33}, "お勘定");

    auto *rounding = new QGroupBox(client);
    rounding->setGeometry(8, 288, 225, 89);
    rounding->setTitle("丸め");
    int i = 0;
    for (const char *unit : {"十円単位", "百円単位", "五百円単位", "千円単位", "１万円単位"}) {
        auto *button = new QRadioButton(unit, rounding);
        // Fills columns of three from top to bottom: button 1 lands at (8, 39), and button 4
        // starts from the second column at (115, 39).
        button->setGeometry(8 + (i / 3) * 107, 17 + (i % 3) * 22, 107, 22);
        // Selects the second unit, 百円単位. Radio buttons with the same parent exclude one another,
        // so no button group is needed.
        button->setChecked(i == 1);
        ++i;
    }
    window->setCentralWidget(client);

    auto *menuBar = new QMenuBar(window);
    menuBar->setGeometry(0, 0, ClientWidth, FormMenuHeight);
    auto *help = new QMenu(menuBar);
    help->setTitle("ヘルプ(&H)");
    window->setMenuBar(menuBar);
    menuBar->addAction(help->menuAction());
    // QMenu does not take ownership of an action added this way, so the window is made the parent
    // of each.
    help->addAction(new QAction("ﾊﾞｰｼﾞｮﾝ情報(&A)", window));
    help->addAction(new QAction("使い方(&U)", window));
    auto *separator = new QAction("-", window);
    // This flag is what makes the entry a dividing line; the "-" text alone would give an ordinary
    // item.
    separator->setSeparator(true);
    help->addAction(separator);
    help->addAction(new QAction("終了(&X)", window));

    // Replaces the provisional size. The menu bar's height depends on style and font, so it is
    // asked for here, after the menu is filled: with a hint of 25 instead of 21 the window grows
    // by 4 pixels and the client area keeps its height.
    window->setFixedSize(ClientWidth, ClientHeight + menuBar->sizeHint().height());
}

// Only built, never shown, so it adds the cost of creating its widgets but none for painting them.
void BuildErrorDialog(QDialog *dialog)
{
    dialog->resize(381, 124);
    dialog->setWindowTitle("ERROR");
    Frame(dialog, {8, 16, 369, 65}, QFrame::Box);
    // Plain text spares the label the default check for whether its text is rich text.
    Label(dialog, {32, 32, 29, 13}, "Error")->setTextFormat(Qt::PlainText);
    Label(dialog, {32, 56, 29, 13}, "Error")->setTextFormat(Qt::PlainText);
    // The default button is the one Enter presses in a dialog.
    Button(dialog, {151, 92, 75, 25}, "OK")->setDefault(true);
}

void BuildAboutBox(QDialog *dialog)
{
    dialog->resize(247, 167);
    dialog->setWindowTitle("バージョン情報");
    QFrame *panel = Frame(dialog, {8, 8, 233, 113}, QFrame::Box);
    Label(panel, {16, 24, 49, 49}, QString());
    Label(panel, {104, 32, 80, 17}, pocheta::ProgramTitle)->setTextFormat(Qt::PlainText);
    // Converted to a QString first, so it can be joined to the "Ver " prefix.
    const QString version = pocheta::FromUtf8(pocheta::Version);
    Label(panel, {176, 56, 36, 12}, "Ver " + version)->setTextFormat(Qt::PlainText);
    Label(panel, {32, 88, 176, 12}, "Copyright © 2026 Pocheta developers")
        ->setTextFormat(Qt::PlainText);
    Button(dialog, {79, 132, 75, 25}, "OK")->setDefault(true);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any widget is made, and as the first local it is also destroyed last,
    // after the window.
    QApplication app(argc, argv);

    QMainWindow window;
    BuildMainWindow(&window);
    // On the heap but parented to the window, which deletes both dialogs when it goes out of
    // scope.
    auto *errorDialog = new QDialog(&window);
    BuildErrorDialog(errorDialog);
    auto *aboutBox = new QDialog(&window);
    BuildAboutBox(aboutBox);

    // Centres the window in the screen area left free by panels and taskbars. This comes after
    // BuildMainWindow because it needs the final fixed size, and before show so the window does
    // not appear and then jump.
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    // Returns once the main window is closed, since Qt by default quits with the last visible
    // window.
    return app.exec();
}
