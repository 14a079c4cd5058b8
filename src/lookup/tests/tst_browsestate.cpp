/*
 * Tests the browse state from the outside: lists are written to a temporary folder, loaded, and
 * then searched or browsed by key, and the results are read from the two cursors and from a fake
 * window. That window records its view calls in a log, which lets tests check the order of
 * refreshes as well as the final texts. Loading already refreshes the views and then clears the
 * log, so a test sees only the calls it caused itself. Each test builds its own fixture, and no
 * state passes from one row to the next.
 */
#include "browsestatefixture.h"

#include <QTest>

#include <optional>
#include <stdexcept>

using namespace lumarko;

using OptionalLines = std::optional<QStringList>;

// Qt Test runs the private slots as tests. A slot ending in _data is not a test: it fills the
// table for the slot of the same name, which then runs once for each row. The two names must stay
// in step, or the test finds no data to fetch.
class TestBrowseState : public QObject
{
    Q_OBJECT

private slots:
    void loadOrdersBothListsAndShowsTheirFirstLines();
    void failedFirstRefreshEmptiesBothViews_data();
    void failedFirstRefreshEmptiesBothViews();
    void search_data();
    void search();
    void showEntriesResetsTheCaretOfAFocusedView_data();
    void showEntriesResetsTheCaretOfAFocusedView();
    void emptyListIsLeftAlone_data();
    void emptyListIsLeftAlone();
};

// Both lists are given out of order, so the first lines shown prove that loading has sorted them.
void TestBrowseState::loadOrdersBothListsAndShowsTheirFirstLines()
{
    BrowseStateFixture fixture;
    fixture.load(QStringList{"tago ;Tag", "arbo ;Baum"},
                 QStringList{"Tag ;tago", "Baum ;arbo", "apfel ;pomo"});

    QCOMPARE(fixture.state.esperanto().count(), 2);
    QCOMPARE(fixture.state.german().count(), 3);
    QCOMPARE(fixture.state.esperanto().position(), 0);
    QCOMPARE(fixture.state.german().position(), 0);
    // The upper view belongs to the Esperanto list, the lower to the German one.
    QCOMPARE(fixture.window.upper(), QStringLiteral("arbo = Baum"));
    // The small letter matters here: by plain byte values the capitals of Baum and Tag would come
    // before apfel, while the collation puts apfel first.
    QCOMPARE(fixture.window.lower(), QStringLiteral("apfel = pomo"));
}

// The failing text is in the display form with "=", because that is what the view receives. The
// expected calls hold the attempt up to the failure, followed by the emptying of both views.
void TestBrowseState::failedFirstRefreshEmptiesBothViews_data()
{
    QTest::addColumn<QString>("failingText");
    QTest::addColumn<QStringList>("calls");

    // The upper view is refreshed first: a failure in the lower one would
    // leave the upper one updated and the lower one with its old text.
    QTest::newRow("upper view fails") << "arbo = Baum"
                                      << QStringList{"text esperanto", "text esperanto", "text german"};
    // Here the upper view has already taken its new text when the lower one fails, so it has to be
    // written a second time to be emptied.
    QTest::newRow("lower view fails")
        << "Baum = arbo" << QStringList{"text esperanto", "text german", "text esperanto", "text german"};
}

// A failed first refresh must pass its error on to the caller, leave no old text in either view,
// and still allow a later attempt to succeed.
void TestBrowseState::failedFirstRefreshEmptiesBothViews()
{
    QFETCH(QString, failingText);
    QFETCH(QStringList, calls);

    BrowseStateFixture fixture;
    fixture.load(QStringList{"arbo ;Baum"}, QStringList{"Baum ;arbo"});
    // As the window has them before the lists arrive.
    fixture.window.views[0] = QStringLiteral("MemoDeut");
    fixture.window.views[1] = QStringLiteral("MemoEspa");
    // Set only after loading, since load() refreshes the views itself and would otherwise throw
    // before the part under test.
    fixture.window.failingViewText = failingText;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.state.showFirstEntries());
    QCOMPARE(fixture.window.log, calls);
    QCOMPARE(fixture.window.upper(), QString());
    QCOMPARE(fixture.window.lower(), QString());

    // With the view working again, the same call has to show both first lines: the failure must
    // not have cost the state its lists.
    fixture.window.failingViewText.reset();
    fixture.state.showFirstEntries();
    QCOMPARE(fixture.window.upper(), QStringLiteral("arbo = Baum"));
    QCOMPARE(fixture.window.lower(), QStringLiteral("Baum = arbo"));
}

// The positions count lines after sorting, not in the order the rows give them.
void TestBrowseState::search_data()
{
    QTest::addColumn<QStringList>("esperanto");
    QTest::addColumn<QStringList>("german");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("esperantoPos");
    QTest::addColumn<int>("germanPos");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    const QStringList fruit{"apfel ;pomo", "Baum ;arbo"};
    QTest::newRow("key between lines") << fruit << fruit << "b" << 1 << 1
                                       << "Baum = arbo" << "Baum = arbo";
    QTest::newRow("key after every line clamps") << fruit << fruit << "zz" << 1 << 1
                                                 << "Baum = arbo" << "Baum = arbo";
    QTest::newRow("empty key") << fruit << fruit << "" << 0 << 0
                               << "apfel = pomo" << "apfel = pomo";
    QTest::newRow("leading space kept") << fruit << fruit << " b" << 0 << 0
                                        << "apfel = pomo" << "apfel = pomo";
    QTest::newRow("each list in its own order")
        << fruit << QStringList{"zorgi ;sorgen", "pomo ;Apfel", "arbo ;Baum"} << "p" << 1 << 1
        << "Baum = arbo" << "pomo = Apfel";
    QTest::newRow("typed star finds stored tilde")
        << QStringList{"*o ;Stern", "~o ;Endung", "pomo ;Apfel"}
        << QStringList{"Stern ;stelo", "~ ;Tilde"} << "*o" << 1 << 1
        << "*o = Endung" << "Stern = stelo";
    // Only the first line is searched, whatever the box holds after it.
    QTest::newRow("first of LF lines") << fruit << fruit << "b\napfel" << 1 << 1
                                       << "Baum = arbo" << "Baum = arbo";
    QTest::newRow("first of CR LF lines") << fruit << fruit << "b\r\n" << 1 << 1
                                          << "Baum = arbo" << "Baum = arbo";
    QTest::newRow("first of lines split by a line separator")
        << fruit << fruit << "b\u2028apfel" << 1 << 1 << "Baum = arbo" << "Baum = arbo";
    QTest::newRow("empty first line") << fruit << fruit << "\nzz" << 0 << 0
                                      << "apfel = pomo" << "apfel = pomo";
    QTest::newRow("multi-byte key")
        << QStringList{"ca ;ca", "ĉapelo ;Hut", "cb ;cb"}
        << QStringList{"cb ;cb", "ĉapo ;Mütze", "ca ;ca"} << "ĉap" << 1 << 1
        << "ĉapelo = Hut" << "ĉapo = Mütze";
}

void TestBrowseState::search()
{
    QFETCH(QStringList, esperanto);
    QFETCH(QStringList, german);
    QFETCH(QString, typed);
    QFETCH(int, esperantoPos);
    QFETCH(int, germanPos);
    QFETCH(QString, upper);
    QFETCH(QString, lower);

    BrowseStateFixture fixture;
    fixture.load(esperanto, german);
    // Start away from line 0 so that an empty key has somewhere to move from.
    fixture.search(QStringLiteral("zzzz"));

    fixture.search(typed);
    QCOMPARE(fixture.state.esperanto().position(), esperantoPos);
    QCOMPARE(fixture.state.german().position(), germanPos);
    QCOMPARE(fixture.window.upper(), upper);
    QCOMPARE(fixture.window.lower(), lower);
    // The search box must keep the whole text, including lines after the first that were not
    // searched.
    QCOMPARE(fixture.window.searchText(), typed);
}

// Both texts are written whatever has the focus. Only a focused view gets caret and selection
// calls as well, and these come after the texts, for that view alone.
void TestBrowseState::showEntriesResetsTheCaretOfAFocusedView_data()
{
    QTest::addColumn<FakeWindow::Focus>("focus");
    QTest::addColumn<QStringList>("calls");

    const QStringList texts{"text esperanto", "text german"};
    QTest::newRow("search box") << FakeWindow::Focus::SearchBox << texts;
    QTest::newRow("upper view")
        << FakeWindow::Focus::EsperantoView
        << texts + QStringList{"caret esperanto 0", "selection esperanto 0"};
    QTest::newRow("lower view")
        << FakeWindow::Focus::GermanView
        << texts + QStringList{"caret german 0", "selection german 0"};
}

// The log is compared after a single search, so an extra refresh or a caret call for the other
// view would fail the test.
void TestBrowseState::showEntriesResetsTheCaretOfAFocusedView()
{
    QFETCH(FakeWindow::Focus, focus);
    QFETCH(QStringList, calls);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(3, 'e'), BrowseStateFixture::numbered(3, 'd'));
    fixture.window.focus = focus;

    fixture.search(QStringLiteral("w02"));
    QCOMPARE(fixture.window.log, calls);
    QCOMPARE(fixture.window.upper(), BrowseStateFixture::numberedShown(2, 'e'));
    QCOMPARE(fixture.window.lower(), BrowseStateFixture::numberedShown(2, 'd'));
}

namespace {

// One step of the browse logic run on lists that start on line 3.
struct Step
{
    const char *name;
    std::optional<Qt::Key> key; // none: a search for typed instead of a key
    Qt::KeyboardModifiers modifiers;
    // Read only when there is no key; the rows with a key leave it empty.
    const char *typed;
    int posOfTen;  // where it leaves a list of 10 lines
    int posOfFour; // where it leaves a list of 4 lines
};

const Step steps[] = {
    {"search", std::nullopt, {}, "w05", 5, 3},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, "", 9, 3},
    {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, "", 8, 3},
    {"PageDown", Qt::Key_PageDown, {}, "", 4, 3},
    {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, "", 0, 0},
    {"PageUp", Qt::Key_PageUp, {}, "", 2, 2},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, "", 0, 0},
    {"Escape", Qt::Key_Escape, {}, "", 0, 0},
};

} // namespace

// A list can be empty in two ways: its file is missing (nullopt) or holds no lines. Each step is
// run with either list empty and with both, and an empty list is expected to stay at position 0
// while the other moves as usual.
void TestBrowseState::emptyListIsLeftAlone_data()
{
    QTest::addColumn<OptionalLines>("esperanto");
    QTest::addColumn<OptionalLines>("german");
    QTest::addColumn<std::optional<Qt::Key>>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("esperantoPos");
    QTest::addColumn<int>("germanPos");

    for (const Step &step : steps) {
        QTest::addRow("German file missing, %s", step.name)
            << OptionalLines(BrowseStateFixture::numbered(10, 'e')) << OptionalLines() << step.key
            << step.modifiers << QString::fromUtf8(step.typed) << step.posOfTen << 0;
        QTest::addRow("Esperanto file empty, %s", step.name)
            << OptionalLines(QStringList()) << OptionalLines(BrowseStateFixture::numbered(4, 'd'))
            << step.key << step.modifiers << QString::fromUtf8(step.typed) << 0 << step.posOfFour;
        QTest::addRow("both empty, %s", step.name)
            << OptionalLines(QStringList()) << OptionalLines(QStringList()) << step.key
            << step.modifiers << QString::fromUtf8(step.typed) << 0 << 0;
    }
}

// An empty list must neither move nor show anything, and must not keep the other list from being
// browsed.
void TestBrowseState::emptyListIsLeftAlone()
{
    QFETCH(OptionalLines, esperanto);
    QFETCH(OptionalLines, german);
    QFETCH(std::optional<Qt::Key>, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(int, esperantoPos);
    QFETCH(int, germanPos);

    BrowseStateFixture fixture;
    fixture.load(esperanto, german);
    fixture.search(BrowseStateFixture::numberedKey(3));

    // The key must be reported as handled even when both lists are empty.
    if (key)
        QVERIFY(fixture.state.handleKey(*key, modifiers));
    else
        fixture.search(typed);

    QCOMPARE(fixture.state.esperanto().position(), esperantoPos);
    QCOMPARE(fixture.state.german().position(), germanPos);
    // An absent list and one without lines both expect an empty view; the check comes first
    // because position 0 of such a list has no line to format.
    const auto shown = [](const OptionalLines &lines, int pos, char language) {
        return lines && !lines->isEmpty() ? BrowseStateFixture::numberedShown(pos, language) : QString();
    };
    QCOMPARE(fixture.window.upper(), shown(esperanto, esperantoPos, 'e'));
    QCOMPARE(fixture.window.lower(), shown(german, germanPos, 'd'));
}

// The window is a fake, so a core application without a GUI is enough to run the tests.
QTEST_GUILESS_MAIN(TestBrowseState)
#include "tst_browsestate.moc"
