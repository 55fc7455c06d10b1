/*
 * Checks how an exception message is prepared for display and what the division by zero error
 * reports. The rows pin one rule: a full stop is added when the last character's code is above
 * that of the full stop itself, and otherwise the text stays as it is.
 */
#include "base/Exception.h"

#include <QTest>

using namespace pocheta;

class TestException : public QObject {
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void divByZero();
};

void TestException::displayText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // With no last character to compare, nothing is added.
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("Japanese gets a full stop") << "ゼロによる除算"
                                               << "ゼロによる除算.";
    QTest::newRow("letter gets a full stop") << "Failed"
                                             << "Failed.";
    QTest::newRow("digit gets a full stop") << "Error 42"
                                            << "Error 42.";
    // The slash is 0x2F, directly after the full stop at 0x2E, so it is the lowest character that
    // gets one; the hyphen at 0x2D is the highest that, like the stop itself, does not.
    QTest::newRow("slash is above the full stop") << "a/"
                                                  << "a/.";
    QTest::newRow("full stop kept single") << "Done."
                                           << "Done.";
    QTest::newRow("closing parenthesis") << "Failed (x)"
                                         << "Failed (x)";
    QTest::newRow("hyphen is below") << "a-"
                                     << "a-";
    QTest::newRow("space is below") << "a "
                                    << "a ";
    QTest::newRow("exclamation is below") << "Stop!"
                                          << "Stop!";
    // This stop is U+3002, far above 0x2E, so an ASCII one follows it.
    QTest::newRow("full-width stop is one character above") << "終わり。"
                                                            << "終わり。.";
    QTest::newRow("character outside the BMP") << "𠮷"
                                               << "𠮷.";
}

void TestException::displayText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // Both conversions use UTF-8, so the function under test receives and returns UTF-8 bytes.
    QCOMPARE(QString::fromStdString(ExceptionDisplayText(message.toStdString())), shown);
}

void TestException::divByZero()
{
    const DivByZeroError error;
    // The raw message has no full stop; only the display text adds it.
    QCOMPARE(QString::fromStdString(error.Message()), QString("ゼロによる除算"));
    // Read through the base class, as a handler catching Exception by reference would.
    const Exception &base = error;
    QCOMPARE(QString::fromUtf8(base.what()), QString("ゼロによる除算"));
}

QTEST_APPLESS_MAIN(TestException)
#include "tst_exception.moc"
