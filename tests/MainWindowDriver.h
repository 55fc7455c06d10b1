#pragma once

// The main window driven as a user fills in a sheet and presses お勘定: the
// rows' controls, a sheet, the press, what the results show and the worked
// example every user meets first. The controls are found by their object names.

#include "WorkedExample.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pocheta::test {

// The controls of the six member rows, row 1 first.
struct RowControls {
    QList<QComboBox *> roles;
    QList<QLineEdit *> multipliers;
    QList<QLineEdit *> headCounts;
    QList<QCheckBox *> excluded;
    QList<QLineEdit *> payments;
};

// Those of the running main window, looked up once per main window: the soak
// test presses thousands of times.
const RowControls &Rows();

// The item index of role `name` in the list of row `row` (1 to 6), as the core
// lists it; row 1's list carries カンパ, so its indexes differ from the others'.
int RoleIndex(int row, std::string_view name);

// One member row as the user fills it in, in this order: a role picked from the
// row's list, a role name typed over the box as the input method commits it,
// then multiplier and head count typed over the preset. Null texts are not typed.
// Every member has a default, so that a row names only what it sets.
struct Row {
    std::optional<int> role{}; // item index; none: the box is not picked
    QString typedRole{};
    QString headCount{};
    QString multiplier{};
    bool excluded = false;
};

struct Sheet {
    QString bill = QStringLiteral("0");
    QList<Row> rows{};      // from row 1; the rows after them stay as they are
    QString contribution{}; // typed into row 1's payment field when not null
    int rounding = 1;       // item index of the rounding unit
};

// Types the sheet into the main window: the bill, then the rows' picks, typed
// roles, multipliers, head counts and exclusions, then the contribution and the
// rounding unit.
void Fill(const Sheet &sheet);

// A click on お勘定.
void Press();

// Every text and hint the results consist of: the six payments, the total head
// count, the total collected and the change, then the six rows' hints and
// those of the total and the change.
QStringList Results();

// 部長さん, three men and two women share 10000 yen; all six rows are set, so
// that it reads the same whatever the window showed before.
Sheet WorkedExample();
// Its first nine results: 4300, 1500, 800, three 0, 6 people, 10400 yen, 400 yen.
QStringList WorkedExampleAmounts();
// What the copy command puts on the clipboard for it.
QString WorkedExampleShareText();

// The line edit typed into in the main window's control `name`: the field
// itself, or a role box's own edit. A name that is neither ends the test run.
QLineEdit *TextField(const QString &name);

} // namespace pocheta::test
