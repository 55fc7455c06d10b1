#include "ModalWatchdog.h"

#include "ui/ErrD.h"
#include "ui/MainF.h"

#include <QAccessible>
#include <QtTest>

using namespace pocheta;
using pocheta::test::ModalWatchdog;

namespace {

// On Linux an editable combo box speaks with its text field, which takes the focus.
QString Name(QWidget *widget)
{
    if (auto *box = qobject_cast<QComboBox *>(widget))
        widget = box->lineEdit();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void names_data();
    void names();
    void everyFieldIsNamed();
    void errorReportIsReadOut();
};

void TestAccessibility::init()
{
    TApplication::Instance()->CreateForms();
}

void TestAccessibility::cleanup()
{
    TApplication::Instance()->DestroyForms();
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("bill") << "YenEdit"
                          << "お会計の金額";
    QTest::newRow("row 2 multiplier") << "XEdit2"
                                      << "2行目の倍率";
    QTest::newRow("row 1 role") << "CmbBox1"
                                << "1行目の役割";
    QTest::newRow("row 6 head count") << "SumEdit6"
                                      << "6行目の人数";
    QTest::newRow("row 3 exclusion") << "CheckBox3"
                                     << "3行目を丸め時の加算から除外";
    QTest::newRow("row 4 payment") << "Edit4"
                                   << "4行目の1人あたりのお支払い金額";
    QTest::newRow("row 1 payment or contribution")
        << "Edit1"
        << "1行目の1人あたりのお支払い金額、またはカンパの金額";
    QTest::newRow("total head count") << "ZeninEdit"
                                      << "合計の人数";
    QTest::newRow("total collected") << "KeiYenEdit"
                                     << "合計のお支払い金額";
    QTest::newRow("balance") << "NowZanEdit"
                             << "今回の残金";
    QTest::newRow("rounding") << "ZanRadioGp"
                              << "丸めの単位";
    QTest::newRow("calculate") << "CalcBitBtn"
                               << "お勘定";
}

void TestAccessibility::names()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(Name(MainForm->findChild<QWidget *>(control)), name);
}

void TestAccessibility::everyFieldIsNamed()
{
    // Every field, box and button a screen reader user can reach or hear has a
    // name of its own.
    QSet<QString> seen;
    const QList<QWidget *> widgets = MainForm->centralWidget()->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const bool field = qobject_cast<QLineEdit *>(widget) || qobject_cast<QCheckBox *>(widget) ||
                           qobject_cast<QComboBox *>(widget) || qobject_cast<QPushButton *>(widget);
        if (!field || qobject_cast<QComboBox *>(widget->parentWidget()))
            continue;
        const QString name = Name(widget);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
    QCOMPARE(seen.size(), 6 * 5 + 5);
}

// The dialog raises an alert as it opens; screen readers then read its description.
void TestAccessibility::errorReportIsReadOut()
{
    ModalWatchdog watchdog;
    QString description;
    watchdog.inspect = [&description](QWidget *dialog) {
        description = QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Description);
    };
    MainForm->YenEdit->setText("abc");
    QTest::mouseClick(MainForm->CalcBitBtn, Qt::LeftButton);

    QCOMPARE(watchdog.records.size(), 1);
    QCOMPARE(description,
             QString("お会計に金額が入っていません\nまたは、数字以外の文字が入っています"));
}

POCHETA_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
