// Where the help window goes beside the main window, counted in frames: the
// rule itself, on made-up screens. The windows on a real window manager are in
// tst_help (placementCountsTheFrames).
#include "desktop/Placement.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

using namespace pocheta;

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void besideOwner_data();
    void besideOwner();
};

void TestPlacement::besideOwner_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("placed");

    // The main window's frame is 513 wide, its client area 511 with a pixel of border
    // on each side; the help window's frame is 524 wide around 520; the gap is 8.
    const QRect screen(0, 0, 1600, 1000);
    const QSize help(524, 630);
    QTest::newRow("room on the right")
        << screen << QRect(100, 100, 513, 440) << help << QPoint(621, 100);
    // 1071 + 1 + 8 + 520 = 1600: the client areas alone would fit on the right.
    QTest::newRow("fits on the right only without the frames: to the left")
        << screen << QRect(560, 100, 513, 440) << help << QPoint(28, 100);
    QTest::newRow("right edge of the frame on the screen's edge")
        << screen << QRect(555, 100, 513, 440) << help << QPoint(1076, 100);
    QTest::newRow("one pixel over the edge: to the left")
        << screen << QRect(556, 100, 513, 440) << help << QPoint(24, 100);
    QTest::newRow("no room on either side: at the screen's left edge")
        << QRect(0, 0, 1280, 1000) << QRect(300, 100, 513, 440) << help << QPoint(0, 100);
    QTest::newRow("owner low on the screen: raised to end at its bottom")
        << screen << QRect(100, 600, 513, 440) << help << QPoint(621, 370);
    QTest::newRow("owner above the usable area: at its top")
        << QRect(0, 30, 1600, 970) << QRect(100, 10, 513, 440) << help << QPoint(621, 30);
    QTest::newRow("owner past the right edge: at the screen's right edge")
        << screen << QRect(1700, 100, 513, 440) << help << QPoint(1076, 100);
    // The second of two monitors side by side, its usable area from x 1600.
    QTest::newRow("second monitor, room on the right")
        << QRect(1600, 0, 1600, 1000) << QRect(1700, 100, 513, 440) << help << QPoint(2221, 100);
    QTest::newRow("second monitor, to the left")
        << QRect(1600, 0, 1600, 1000) << QRect(2160, 100, 513, 440) << help << QPoint(1628, 100);
    QTest::newRow("second monitor, no room on either side: at its left edge")
        << QRect(1600, 0, 1000, 1000) << QRect(1800, 100, 513, 440) << help << QPoint(1600, 100);
}

void TestPlacement::besideOwner()
{
    QFETCH(QRect, available);
    QFETCH(QRect, owner);
    QFETCH(QSize, frame);
    QFETCH(QPoint, placed);
    const QPoint at = BesideOwner(owner, frame, 8, available);
    QCOMPARE(at, placed);
    QVERIFY(available.contains(QRect(at, frame)));
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
