#include <ui/focusentry.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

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

namespace {

// Counts the events of one type that reach the object it filters.
class EventCount : public QObject
{
public:
    explicit EventCount(QEvent::Type type) : m_type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == m_type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

// Both kinds of control the window has, a line edit and a text view whose
// viewport takes the mouse, each holding "Hausbau" with the caret at its end.
class TestFocusEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whichFocusInEnters_data();
    void whichFocusInEnters();
    void toldAfterTheControlHandledIt();
    void otherFiltersSeeEachEventOnce();

private:
    void send(QObject *receiver, QEvent::Type type, Qt::FocusReason reason);
    // A left-button press and release at the start of the control's text.
    void click(QWidget *control);
    int caret(QWidget *control) const;

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QPlainTextEdit *m_view = nullptr;
    std::unique_ptr<FocusEntry> m_entry;
};

void TestFocusEntry::init()
{
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(QStringLiteral("Hausbau"), m_window.get());
    m_view = new QPlainTextEdit(QStringLiteral("Hausbau"), m_window.get());
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_view);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_box->end(false);
    m_view->moveCursor(QTextCursor::End);
    // Made once the window is shown, so that only the events the test sends count.
    m_entry = std::make_unique<FocusEntry>();
}

void TestFocusEntry::cleanup()
{
    m_entry.reset();
    m_window.reset();
}

void TestFocusEntry::send(QObject *receiver, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(receiver, &event);
}

void TestFocusEntry::click(QWidget *control)
{
    QWidget *surface = control == m_view ? m_view->viewport() : control;
    const QPointF at(2, 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    }
}

int TestFocusEntry::caret(QWidget *control) const
{
    return control == m_box ? m_box->cursorPosition() : m_view->textCursor().position();
}

void TestFocusEntry::whichFocusInEnters_data()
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
    QTest::newRow("window deactivated and back")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::ActiveWindowFocusReason)}
            << false << false;
    QTest::newRow("context menu closed")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::PopupFocusReason),
                          in(Qt::PopupFocusReason)}
            << false << false;
    QTest::newRow("Tab back after the window was deactivated")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::TabFocusReason)}
            << true << false;
    QTest::newRow("window reactivated after focus moved elsewhere")
            << FocusSteps{in(Qt::TabFocusReason), out(Qt::TabFocusReason),
                          in(Qt::ActiveWindowFocusReason)}
            << true << false;
    QTest::newRow("mouse entry dropped when the focus moves on")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::TabFocusReason)} << true << false;
    QTest::newRow("mouse back after the window was deactivated")
            << FocusSteps{in(Qt::MouseFocusReason), out(Qt::ActiveWindowFocusReason),
                          in(Qt::MouseFocusReason)}
            << true << true;
}

void TestFocusEntry::whichFocusInEnters()
{
    QFETCH(FocusSteps, steps);
    QFETCH(bool, enters);
    QFETCH(bool, mouseEntry);

    for (QWidget *control : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_view)}) {
        m_entry->watch(control);
        QSignalSpy entered(m_entry.get(), &FocusEntry::entered);
        bool lastEntered = false;
        for (const FocusStep &step : steps) {
            entered.clear();
            send(control, step.direction == 'I' ? QEvent::FocusIn : QEvent::FocusOut, step.reason);
            if (step.direction == 'I')
                lastEntered = !entered.isEmpty();
        }
        QCOMPARE(lastEntered, enters);
        // The mouse press that entered the control enters it again, once.
        entered.clear();
        click(control);
        click(control);
        QCOMPARE(entered.count(), mouseEntry ? 1 : 0);
        for (const QList<QVariant> &signal : entered)
            QCOMPARE(signal.at(0).value<QWidget *>(), control);
    }
}

// The entry is told once the control has done its own part: a line edit
// selects all as Tab enters it, a press puts the caret at the click.
void TestFocusEntry::toldAfterTheControlHandledIt()
{
    m_entry->watch(m_box);
    m_entry->watch(m_view);
    QStringList seen;
    connect(m_entry.get(), &FocusEntry::entered, this, [&](QWidget *control) {
        seen << QStringLiteral("%1 caret %2%3")
                        .arg(control == m_box ? "box" : "view")
                        .arg(caret(control))
                        .arg(control == m_box && m_box->hasSelectedText() ? ", all selected" : "");
    });

    send(m_box, QEvent::FocusIn, Qt::TabFocusReason);
    send(m_box, QEvent::FocusOut, Qt::TabFocusReason);
    m_box->end(false);
    for (QWidget *control : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_view)}) {
        send(control, QEvent::FocusIn, Qt::MouseFocusReason);
        click(control);
        send(control, QEvent::FocusOut, Qt::MouseFocusReason);
    }

    QCOMPARE(seen, QStringList({"box caret 7, all selected", "box caret 7", "box caret 0", "view caret 7",
                                "view caret 0"}));
}

// The control's own filters and any installed before the entry's see each
// event once, though the entry lets the control handle it early.
void TestFocusEntry::otherFiltersSeeEachEventOnce()
{
    EventCount focusIns(QEvent::FocusIn);
    EventCount presses(QEvent::MouseButtonPress);
    m_box->installEventFilter(&focusIns);
    m_box->installEventFilter(&presses);
    m_view->viewport()->installEventFilter(&presses);
    m_entry->watch(m_box);
    m_entry->watch(m_view);

    send(m_box, QEvent::FocusIn, Qt::MouseFocusReason);
    click(m_box);
    send(m_view, QEvent::FocusIn, Qt::MouseFocusReason);
    click(m_view);

    QCOMPARE(focusIns.count, 1);
    QCOMPARE(presses.count, 2);
    // The view's press was handled: the caret went to the click.
    QCOMPARE(caret(m_view), 0);
}

QTEST_MAIN(TestFocusEntry)
#include "tst_focusentry.moc"
