/*
 * Checks which focus changes FocusEntry counts as entering a control, and when a mouse entry is
 * left for the press to take. Each row replays its steps on a fresh FocusEntry, then compares the
 * result of the last focus-in and the pending mouse entry.
 */
#include <ui/focusentry.h>

#include <QTest>

using namespace lumarko;

// A focus-out or focus-in with its reason; 'I' enters, 'O' leaves.
struct FocusStep
{
    char direction;
    Qt::FocusReason reason;
};
using FocusSteps = QList<FocusStep>;
// Lets QTest keep the step lists in a data column and QFETCH read them back.
Q_DECLARE_METATYPE(FocusSteps)

class TestFocusEntry : public QObject
{
    Q_OBJECT

private slots:
    void lastFocusIn_data();
    void lastFocusIn();
};

void TestFocusEntry::lastFocusIn_data()
{
    QTest::addColumn<FocusSteps>("steps");
    QTest::addColumn<bool>("enters");
    QTest::addColumn<bool>("mouseEntry");

    const auto in = [](Qt::FocusReason reason) { return FocusStep{'I', reason}; };
    const auto out = [](Qt::FocusReason reason) { return FocusStep{'O', reason}; };

    QTest::newRow("first focus when the window opens")
            << FocusSteps{in(Qt::ActiveWindowFocusReason)} << true << false;
    QTest::newRow("Tab") << FocusSteps{in(Qt::TabFocusReason)} << true << false;
    QTest::newRow("set by a command") << FocusSteps{in(Qt::OtherFocusReason)} << true << false;
    QTest::newRow("mouse") << FocusSteps{in(Qt::MouseFocusReason)} << true << true;
    // Expects false although the Tab step entered: only the last focus-in counts, and it merely
    // gives back the focus the window had.
    QTest::newRow("window deactivated and back")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::ActiveWindowFocusReason)}
            << false << false;
    // The mouse entry is never taken here, so the focus-out to the menu has to drop it.
    QTest::newRow("context menu closed")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::PopupFocusReason),
                          in(Qt::PopupFocusReason)}
            << false << false;
    QTest::newRow("Tab back after the window was deactivated")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::TabFocusReason)}
            << true << false;
    // Same last reason as in the deactivation row, but the focus left by Tab before, so this is an
    // entry.
    QTest::newRow("window reactivated after focus moved elsewhere")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::TabFocusReason),
                          in(Qt::ActiveWindowFocusReason)}
            << true << false;
    // Ends on a focus-out, so the expected true still comes from the mouse focus-in.
    QTest::newRow("mouse entry dropped when the focus moves on")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::TabFocusReason)} << true << false;
    QTest::newRow("mouse back after the window was deactivated")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::MouseFocusReason)}
            << true << true;
}

void TestFocusEntry::lastFocusIn()
{
    QFETCH(FocusSteps, steps);
    QFETCH(bool, enters);
    QFETCH(bool, mouseEntry);

    FocusEntry entry;
    // A focus-out leaves this unchanged, while each focus-in overwrites it.
    bool lastEntered = false;
    for (const FocusStep &step : steps) {
        if (step.direction == 'I')
            lastEntered = entry.focusIn(step.reason);
        else
            entry.focusOut(step.reason);
    }
    QCOMPARE(lastEntered, enters);
    QCOMPARE(entry.takeMouseEntry(), mouseEntry);
    QVERIFY(!entry.takeMouseEntry()); // the mouse press applies it once
}

// No application object is needed, as FocusEntry is given plain reasons instead of widgets or
// events.
QTEST_APPLESS_MAIN(TestFocusEntry)
#include "tst_focusentry.moc"
