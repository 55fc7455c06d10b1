/*
 * Checks the role tables and the rules built on them by calling RoleList, LookupRole,
 * IsContribution and ChangeRole directly, with no window involved. Row 1 offers one entry more
 * than rows 2 to 6, the contribution at index 1, so the same index can mean different roles in
 * different rows. The tests first pin the lists, then what each index looks up, and last what a
 * role change writes and leaves open. Expected values are spelled out here rather than read from
 * the tables under test.
 */
#include "roles/RolePresets.h"

#include <QTest>

#include <string>

using namespace pocheta;

Q_DECLARE_METATYPE(std::string)

class TestRoles : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data supplies the
    // rows for the test it is named after.
    void lists();
    void presets_data();
    void presets();
    void noPreset_data();
    void noPreset();
    void contribution_data();
    void contribution();
    void roleEffect_data();
    void roleEffect();
};

void TestRoles::lists()
{
    const auto &first = RoleList(1);
    QCOMPARE(first.size(), 18u);
    QCOMPARE(first[0], std::string_view("(指定なし）"));
    QCOMPARE(first[1], std::string_view("カンパ"));
    for (int row = 2; row <= 6; ++row) {
        const auto &list = RoleList(row);
        QCOMPARE(list.size(), 17u);
        // Rows 2 to 6 are row 1's list without the contribution entry.
        QCOMPARE(list[0], first[0]);
        // The last pass compares list[16] with first[17], the final entries of both lists.
        for (std::size_t i = 1; i < list.size(); ++i)
            QCOMPARE(list[i], first[i + 1]);
    }
}

void TestRoles::presets_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("headCount");

    struct Entry {
        const char *text;
        const char *multiplier;
    };
    // Order matters: an entry's position is its index in rows 2 to 6, and row 1's index is derived
    // from it.
    const Entry table[] = {
        {"(指定なし）", "0.0"},
        {"会長さん", "10.0"},
        {"社長さん", "8.0"},
        {"役員さん", "5.0"},
        {"部長さん", "3.0"},
        {"課長さん", "2.0"},
        {"係長さん", "1.5"},
        {"担当さん", "1.0"},
        {"ものすごくえらい人", "15.0"},
        {"すこしえらい人", "5.0"},
        {"いばってるえらい人", "20.0"},
        {"いばってないえらい人", "10.0"},
        {"今月はつらい人", "0.8"},
        {"男の人", "1.0"},
        {"女の人", "0.5"},
        {"大人の人", "1.0"},
        {"こども", "0.5"},
    };
    for (int row = 1; row <= 6; ++row) {
        for (int role = 0; role < 17; ++role) {
            // Row 1 skips its contribution entry: role 4 (部長さん) is index 5 there but index 4 in
            // the other rows. Role 0 is index 0 everywhere. Row 1 index 1 is therefore never
            // generated here; contribution() covers it.
            const int index = (row == 1 && role > 0) ? role + 1 : role;
            const QString text = QString::fromUtf8(table[role].text);
            QTest::addRow("row %d index %d %s", row, index, qPrintable(text))
                << row << index << text << QString::fromUtf8(table[role].multiplier)
                << QString(role == 0 ? "0" : "1");
        }
    }
}

void TestRoles::presets()
{
    // QFETCH finds a column by name and type, so both must match the addColumn calls.
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, multiplier);
    QFETCH(QString, headCount);

    // The index must lie inside the row's list, since this subscript is not a checked lookup.
    QCOMPARE(QString::fromUtf8(RoleList(row)[static_cast<std::size_t>(index)]), text);
    const RoleLookup lookup = LookupRole(row, index);
    QCOMPARE(lookup.Kind, RoleKind::Preset);
    // Compared as text, so "3" would not pass for "3.0".
    QCOMPARE(QString::fromUtf8(lookup.Preset.Multiplier), multiplier);
    QCOMPARE(QString::fromUtf8(lookup.Preset.HeadCount), headCount);
    QCOMPARE(QString::fromUtf8(lookup.Preset.Payment), QString("0"));
}

void TestRoles::noPreset_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::newRow("row 1, nothing selected") << 1 << -1;
    QTest::newRow("row 4, nothing selected") << 4 << -1;
    // Row 1's valid indexes are 0 to 17, so 18 is the first one past the end; for the other rows
    // it is 17.
    QTest::newRow("row 1, past its list") << 1 << 18;
    QTest::newRow("row 2, index 17 is row 1's only") << 2 << 17;
    QTest::newRow("row 6, far past its list") << 6 << 1000;
    QTest::newRow("row 3, very negative") << 3 << -1000;
}

void TestRoles::noPreset()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QCOMPARE(LookupRole(row, index).Kind, RoleKind::None);
    QVERIFY(!IsContribution(row, index));
}

void TestRoles::contribution_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("contribution");
    QTest::newRow("row 1 index 1") << 1 << 1 << true;
    QTest::newRow("row 1 index 0") << 1 << 0 << false;
    QTest::newRow("row 1 index 2") << 1 << 2 << false;
    for (int row = 2; row <= 6; ++row)
        QTest::addRow("row %d index 1 is the chairman", row) << row << 1 << false;
}

void TestRoles::contribution()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(bool, contribution);
    QCOMPARE(IsContribution(row, index), contribution);
    const RoleLookup lookup = LookupRole(row, index);
    // For the false rows this only rules out the contribution kind; presets() checks that they are
    // presets.
    QCOMPARE(lookup.Kind == RoleKind::Contribution, contribution);
    if (contribution) {
        QCOMPARE(lookup.Preset.Multiplier, std::string_view("1.0"));
        QCOMPARE(lookup.Preset.HeadCount, std::string_view("0"));
    }
}

// What a role change writes and which fields it leaves open: the rule the
// window and the web page both apply. "-" stands for a field that keeps its text.
void TestRoles::roleEffect_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("open"); // multiplier, head count, payment: "o" open, "-" locked

    QTest::newRow("preset fills all three, payment locked")
        << 2 << 4 << QStringList{"3.0", "1", "0"} << "oo-";
    QTest::newRow("unspecified role clears the row")
        << 3 << 0 << QStringList{"0.0", "0", "0"} << "oo-";
    QTest::newRow("contribution locks the row, opens the payment")
        << 1 << 1 << QStringList{"1.0", "0", "-"} << "--o";
    QTest::newRow("row 1 after the contribution entry is a preset")
        << 1 << 5 << QStringList{"3.0", "1", "0"} << "oo-";
    QTest::newRow("typed text writes nothing, opens as a preset row")
        << 1 << -1 << QStringList{"-", "-", "-"} << "oo-";
    QTest::newRow("index 1 of another row is a preset, not the contribution")
        << 4 << 1 << QStringList{"10.0", "1", "0"} << "oo-";
}

void TestRoles::roleEffect()
{
    QFETCH(int, row);
    QFETCH(int, itemIndex);
    QFETCH(QStringList, texts);
    QFETCH(QString, open);

    const RoleEffect effect = ChangeRole(row, itemIndex);
    const auto text = [](const std::optional<std::string_view> &t) {
        // The size is passed along because a string_view need not end in a null character. An
        // empty optional becomes "-", which keeps "not written" distinct from a written empty
        // text.
        return t ? QString::fromUtf8(t->data(), qsizetype(t->size())) : QStringLiteral("-");
    };
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{text(effect.Multiplier), text(effect.HeadCount), text(effect.Payment)}),
             texts);
    const auto mark = [](bool isOpen) { return isOpen ? QLatin1Char('o') : QLatin1Char('-'); };
    // Starting from an empty QString makes each + append a character, in the column's order:
    // multiplier, head count, payment.
    QCOMPARE(QString() + mark(effect.MultiplierOpen) + mark(effect.HeadCountOpen) +
                 mark(effect.PaymentOpen),
             open);
}

// No application object is created; these tests need neither an event loop nor widgets. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestRoles)
#include "tst_roles.moc"
