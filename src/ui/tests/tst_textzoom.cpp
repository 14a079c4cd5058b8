/*
 * Checks how TextZoom turns Ctrl key presses and wheel turns into a zoom factor and into font
 * sizes. ZoomFixture registers two widgets with one TextZoom and feeds it hand-built events
 * directly, so no window or event loop takes part. The tests then read back the shared factor and
 * each widget's font. The expected values imply a ladder of factors, with 0.9, 1.0, 1.1, 1.25 and
 * 1.5 around the middle and ends at 0.5 and 4.0.
 */
#include <ui/textzoom.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>

using namespace lumarko;

namespace {

// Two widgets designed at different pixel heights, as the window has them.
struct ZoomFixture
{
    ZoomFixture()
    {
        // Both fonts get their pixel size before addWidget, so 11 and 13 are the sizes TextZoom
        // first meets and the base of the expected numbers below.
        QFont boxFont = box.font();
        boxFont.setPixelSize(11);
        box.setFont(boxFont);
        QFont viewFont = view.font();
        viewFont.setPixelSize(13);
        view.setFont(viewFont);
        zoom.addWidget(&box);
        zoom.addWidget(&view);
    }

    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return zoom.handleKey(event);
    }

    bool wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The pixel delta stays null and only the vertical angle is filled in; 120 is one notch of
        // an ordinary wheel.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        return zoom.handleWheel(event);
    }

    QLineEdit box;
    QPlainTextEdit view;
    // Declared after the widgets, so it is destroyed first, while both still exist.
    TextZoom zoom;
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test once per row of the
// slot with the same name plus _data.
class TestTextZoom : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void limits();
    void otherKeysAreNotZoomKeys_data();
    void otherKeysAreNotZoomKeys();
    void wheel();
    void wheelRemainder_data();
    void wheelRemainder();
    void pointSizedFont();
};

void TestTextZoom::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("boxPixels");
    QTest::addColumn<int>("viewPixels");

    QTest::newRow("plus") << QList<int>{Qt::Key_Plus} << 12 << 14;
    QTest::newRow("equals") << QList<int>{Qt::Key_Equal} << 12 << 14;
    // Three steps reach 1.5: 11 gives 16.5 and 13 gives 19.5, which round up to 17 and 20.
    QTest::newRow("three steps in") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Equal} << 17 << 20;
    QTest::newRow("minus") << QList<int>{Qt::Key_Minus} << 10 << 12;
    // Sizes must come from the design size, not the last rounded one, or rounding errors could
    // pile up over repeated steps.
    QTest::newRow("in and out again") << QList<int>{Qt::Key_Plus, Qt::Key_Minus} << 11 << 13;
    QTest::newRow("zero after zooming in") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 11 << 13;
    QTest::newRow("zero after zooming out") << QList<int>{Qt::Key_Minus, Qt::Key_0} << 11 << 13;
}

void TestTextZoom::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, boxPixels);
    QFETCH(int, viewPixels);
    ZoomFixture fixture;
    for (const int key : keys)
        QVERIFY(fixture.press(key));
    QCOMPARE(fixture.box.font().pixelSize(), boxPixels);
    QCOMPARE(fixture.view.font().pixelSize(), viewPixels);
}

void TestTextZoom::limits()
{
    ZoomFixture fixture;
    // Thirty presses are more than enough to reach the end, so the surplus ones must leave the
    // factor at 4.0.
    for (int i = 0; i < 30; ++i)
        fixture.press(Qt::Key_Plus);
    QCOMPARE(fixture.zoom.factor(), 4.0);
    QCOMPARE(fixture.box.font().pixelSize(), 44);
    QCOMPARE(fixture.view.font().pixelSize(), 52);
    // Out again from the top: the first step leaves the limit at once.
    fixture.press(Qt::Key_Minus);
    QVERIFY(fixture.zoom.factor() < 4.0);

    for (int i = 0; i < 30; ++i)
        fixture.press(Qt::Key_Minus);
    QCOMPARE(fixture.zoom.factor(), 0.5);
    // Half of 11 is 5.5 and half of 13 is 6.5; both round up.
    QCOMPARE(fixture.box.font().pixelSize(), 6);
    QCOMPARE(fixture.view.font().pixelSize(), 7);
    fixture.press(Qt::Key_Plus);
    QVERIFY(fixture.zoom.factor() > 0.5);
}

void TestTextZoom::otherKeysAreNotZoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("plus without Ctrl") << int(Qt::Key_Plus) << Qt::KeyboardModifiers();
    QTest::newRow("minus with Shift only") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("zero without Ctrl") << int(Qt::Key_0) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestTextZoom::otherKeysAreNotZoomKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ZoomFixture fixture;
    // An unhandled key must be reported as false and leave factor and fonts untouched.
    QVERIFY(!fixture.press(key, modifiers));
    QCOMPARE(fixture.zoom.factor(), 1.0);
    QCOMPARE(fixture.view.font().pixelSize(), 13);
}

void TestTextZoom::wheel()
{
    ZoomFixture fixture;
    QVERIFY(!fixture.wheel(120, Qt::NoModifier));
    QCOMPARE(fixture.zoom.factor(), 1.0);

    QVERIFY(fixture.wheel(120));
    QCOMPARE(fixture.view.font().pixelSize(), 14);
    // Half notches of a fine wheel add up to one step.
    fixture.wheel(60);
    QCOMPARE(fixture.view.font().pixelSize(), 14);
    fixture.wheel(60);
    QCOMPARE(fixture.zoom.factor(), 1.25);
    // Three notches in one event are three steps down: 1.25 to 1.1, 1.0, then 0.9.
    fixture.wheel(-360);
    QCOMPARE(fixture.zoom.factor(), 0.9);
    QCOMPARE(fixture.box.font().pixelSize(), 10);
}

void TestTextZoom::wheelRemainder_data()
{
    // Steps: an angle turned with Ctrl held, "ctrl" for Ctrl going down or
    // up, "plain:<angle>" for the wheel turned without Ctrl.
    QTest::addColumn<QString>("movement");
    QTest::addColumn<double>("factor");

    QTest::newRow("fine steps in one direction add up") << "40 40 40" << 1.1;
    QTest::newRow("a remainder then a full notch") << "100 120" << 1.1;
    // 100 and 40 make 140, one step with 20 left over; 20 and 120 make 140 again, the second step.
    QTest::newRow("remainder and notch add up to two") << "100 40 120" << 1.25;
    QTest::newRow("Ctrl let go clears the remainder") << "100 ctrl 40" << 1.0;
    QTest::newRow("Ctrl pressed again clears it too") << "100 ctrl ctrl 100" << 1.0;
    QTest::newRow("a wheel without Ctrl clears it") << "100 plain:120 40" << 1.0;
    // Each change of direction drops what was collected. A plain sum would be 160 and wrongly give
    // a step.
    QTest::newRow("turning back starts afresh") << "100 -40 100" << 1.0;
    // With the 100 dropped, -120 is a whole step; a plain sum of -20 would give none.
    QTest::newRow("turning back a full notch") << "100 -120" << 0.9;
    QTest::newRow("downwards remainders add up") << "-60 -60" << 0.9;
    QTest::newRow("downwards, then up") << "-100 40 80" << 1.1;
}

void TestTextZoom::wheelRemainder()
{
    QFETCH(QString, movement);
    QFETCH(double, factor);
    ZoomFixture fixture;
    // Movements that end below a full step must still be accepted with Ctrl held, and mid(6) skips
    // the six characters of "plain:".
    for (const QString &step : movement.split(u' ')) {
        if (step == u"ctrl")
            fixture.zoom.endWheelMovement();
        else if (step.startsWith(u"plain:"))
            QVERIFY(!fixture.wheel(step.mid(6).toInt(), Qt::NoModifier));
        else
            QVERIFY(fixture.wheel(step.toInt()));
    }
    QCOMPARE(fixture.zoom.factor(), factor);
}

void TestTextZoom::pointSizedFont()
{
    QLineEdit box;
    QFont font = box.font();
    // A font sized in points has no pixel size, so this covers the other unit. Two steps give
    // 1.25, and 12.5 shows that the fraction is kept.
    font.setPointSizeF(10.0);
    box.setFont(font);
    TextZoom zoom;
    zoom.addWidget(&box);
    zoom.zoomIn();
    zoom.zoomIn();
    QCOMPARE(box.font().pointSizeF(), 12.5);
}

QTEST_MAIN(TestTextZoom)
#include "tst_textzoom.moc"
