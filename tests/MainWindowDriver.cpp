/*
 * Fills in the main window, presses its button and reads back what it shows, finding controls by
 * object name. Rows looks up the controls of the member rows and keeps them for Fill and Results,
 * while single controls are looked up at each use. A test usually passes a Sheet to Fill, calls
 * Press and then compares Results. The main window must exist first, and a missing control or role
 * ends the run through qFatal.
 */
#include "MainWindowDriver.h"

#include "Forms.h"
#include "UserActions.h"

#include "roles/RolePresets.h"
#include "settlement/SettlementInput.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace pocheta::test {

namespace {

// Builds names such as XEdit1 to XEdit6, so the control of row n stands at index n - 1.
template <typename T> QList<T *> RowList(const char *prefix)
{
    QList<T *> controls;
    for (int row = 1; row <= RowCount; ++row)
        controls << Control<T>(MainWindow(), qPrintable(prefix + QString::number(row)));
    return controls;
}

} // namespace

const RowControls &Rows()
{
    // The QPointer turns null when its window is destroyed, so a new window is looked up afresh
    // even at the same address. The null test below must stay ahead of the comparison: two nulls
    // would match and hand out dangling controls.
    static QPointer<TMainForm> window;
    static RowControls controls;
    if (!MainWindow())
        qFatal("no main window");
    if (window != MainWindow()) {
        window = MainWindow();
        controls = {RowList<QComboBox>("CmbBox"), RowList<QLineEdit>("XEdit"),
                    RowList<QLineEdit>("SumEdit"), RowList<QCheckBox>("CheckBox"),
                    RowList<QLineEdit>("Edit")};
    }
    return controls;
}

int RoleIndex(int row, std::string_view name)
{
    const auto &list = RoleList(row);
    const auto found = std::find(list.begin(), list.end(), name);
    // The precision in %.*s is needed because a string_view need not end in a null character.
    if (found == list.end())
        qFatal("no role %.*s in row %d", static_cast<int>(name.size()), name.data(), row);
    return static_cast<int>(found - list.begin());
}

void Fill(const Sheet &sheet)
{
    const RowControls &rows = Rows();
    if (sheet.rows.size() > RowCount)
        qFatal("a sheet of %d rows", static_cast<int>(sheet.rows.size()));
    Control<QLineEdit>(MainWindow(), "YenEdit")->setText(sheet.bill);
    // Picks go first because a role brings its preset with it, which would otherwise overwrite a
    // typed multiplier or head count.
    for (qsizetype i = 0; i < sheet.rows.size(); ++i)
        if (sheet.rows[i].role)
            Pick(rows.roles[i], *sheet.rows[i].role);
    for (qsizetype i = 0; i < sheet.rows.size(); ++i)
        if (!sheet.rows[i].typedRole.isNull())
            TypeInto(rows.roles[i], sheet.rows[i].typedRole);
    // Null means leave the preset alone, while an empty text that is not null clears the field.
    for (qsizetype i = 0; i < sheet.rows.size(); ++i)
        if (!sheet.rows[i].multiplier.isNull())
            rows.multipliers[i]->setText(sheet.rows[i].multiplier);
    for (qsizetype i = 0; i < sheet.rows.size(); ++i)
        if (!sheet.rows[i].headCount.isNull())
            rows.headCounts[i]->setText(sheet.rows[i].headCount);
    // Unlike the texts, the box is set for every row of the sheet, so a tick left from an earlier
    // sheet goes away.
    for (qsizetype i = 0; i < sheet.rows.size(); ++i)
        rows.excluded[i]->setChecked(sheet.rows[i].excluded);
    if (!sheet.contribution.isNull())
        rows.payments[0]->setText(sheet.contribution);
    Control<RadioGroup>(MainWindow(), "ZanRadioGp")->setItemIndex(sheet.rounding);
}

void Press()
{
    QTest::mouseClick(Control<QPushButton>(MainWindow(), "CalcBitBtn"), Qt::LeftButton);
}

QStringList Results()
{
    // Tests compare by position: payments at 0 to 5, the three totals at 6 to 8, role hints at 9
    // to 14 and the last two hints at 15 and 16.
    const RowControls &rows = Rows();
    QStringList texts;
    for (const QLineEdit *payment : rows.payments)
        texts << payment->text();
    texts << Control<QLineEdit>(MainWindow(), "ZeninEdit")->text()
          << Control<QLineEdit>(MainWindow(), "KeiYenEdit")->text()
          << Control<QLineEdit>(MainWindow(), "NowZanEdit")->text();
    for (const QComboBox *box : rows.roles)
        texts << box->toolTip();
    texts << Control<QLabel>(MainWindow(), "TotalLabel")->toolTip()
          << Control<QLabel>(MainWindow(), "ZanLabel")->toolTip();
    return texts;
}

Sheet WorkedExample()
{
    const WorkedExampleFigures &example = WorkedExampleExpected();
    Sheet sheet{example.bill, {}, {}, 1};
    for (int i = 0; i < RowCount; ++i) {
        // Rows past the example's roles still pick item 0, which replaces whatever an earlier test
        // left there.
        if (i >= example.roles.size()) {
            sheet.rows << Row{.role = 0};
            continue;
        }
        sheet.rows << Row{.role = RoleIndex(i + 1, example.roles[i].toStdString()),
                          .headCount = example.headCounts[i]};
    }
    return sheet;
}

QStringList WorkedExampleAmounts()
{
    return WorkedExampleExpected().amounts();
}

QString WorkedExampleShareText()
{
    return WorkedExampleExpected().shareText();
}

QLineEdit *TextField(const QString &name)
{
    // Searched as a plain QWidget since the name may belong to either kind. A name that is not
    // found gives null, which both casts pass on to the qFatal below.
    auto *control = MainWindow()->findChild<QWidget *>(name);
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->lineEdit();
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (!edit)
        qFatal("no field %s", qPrintable(name));
    return edit;
}

} // namespace pocheta::test
