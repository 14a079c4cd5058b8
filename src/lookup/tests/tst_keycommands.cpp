/*
 * Sends keys with their modifiers to the browse state and checks what each one changes: cursors,
 * views, search box, focus and clipboard. The tests load two lists, bring the window into a known
 * condition by writing its public fields, press one key and compare everything the key may or may
 * not touch. Writing window.search directly matters, since setSearchText would add to the counted
 * change events. Most tests also clear the log just before the key, so that it holds the calls of
 * that key alone.
 */
#include "browsestatefixture.h"

#include <QTest>

using namespace lumarko;
using namespace Qt::StringLiterals;

namespace {

const Modifiers None;
// Declared as Modifiers and not as the single enum value, because Qt Test requires a streamed
// value to have exactly the type of its column.
const Modifiers Ctrl = Modifier::Ctrl;
const Modifiers Shift = Modifier::Shift;
const Modifiers Alt = Modifier::Alt;

} // namespace

class TestKeyCommands : public QObject
{
    Q_OBJECT

private slots:
    void cursorCommands_data();
    void cursorCommands();
    void escapeClearsTheSearch_data();
    void escapeClearsTheSearch();
    void copyAndCutTheSearchText_data();
    void copyAndCutTheSearchText();
    void pasteSearchesTheClipboardsFirstLine_data();
    void pasteSearchesTheClipboardsFirstLine();
    void copyTheViewsAsShown_data();
    void copyTheViewsAsShown();
    void unhandledKeysPassThrough_data();
    void unhandledKeysPassThrough();
};

// Ctrl+PageDown and Ctrl+PageUp go five lines, the plain keys one, and each result is held between
// 0 and the last line. From 3 of 10 the step gives 3 + 5 = 8; from 4 it reaches 9, the last line,
// exactly; from 9 it stays there.
void TestKeyCommands::cursorCommands_data()
{
    QTest::addColumn<int>("esperantoLines");
    QTest::addColumn<int>("germanLines");
    QTest::addColumn<int>("start");
    QTest::addColumn<Key>("key");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<int>("esperantoPos");
    QTest::addColumn<int>("germanPos");

    // start is searched for, so a shorter list begins on its own last line.
    QTest::newRow("Ctrl+PageDown from 3 of 10") << 10 << 10 << 3 << Key::PageDown << Ctrl << 8 << 8;
    QTest::newRow("Ctrl+PageDown from 4 of 10") << 10 << 10 << 4 << Key::PageDown << Ctrl << 9 << 9;
    QTest::newRow("Ctrl+PageDown from 9 of 10") << 10 << 10 << 9 << Key::PageDown << Ctrl << 9 << 9;
    QTest::newRow("Ctrl+PageDown from 0 of 6") << 6 << 6 << 0 << Key::PageDown << Ctrl << 5 << 5;
    QTest::newRow("Ctrl+PageDown of a single line") << 1 << 1 << 0 << Key::PageDown << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+PageUp from 5") << 10 << 10 << 5 << Key::PageUp << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+PageUp from 6") << 10 << 10 << 6 << Key::PageUp << Ctrl << 1 << 1;
    QTest::newRow("PageDown") << 10 << 10 << 3 << Key::PageDown << None << 4 << 4;
    QTest::newRow("PageDown on the last line") << 10 << 10 << 9 << Key::PageDown << None << 9 << 9;
    QTest::newRow("PageUp") << 10 << 10 << 3 << Key::PageUp << None << 2 << 2;
    QTest::newRow("PageUp on line 0") << 10 << 10 << 0 << Key::PageUp << None << 0 << 0;
    QTest::newRow("Ctrl+Home") << 10 << 10 << 7 << Key::Home << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+End") << 10 << 10 << 2 << Key::End << Ctrl << 9 << 9;

    QTest::newRow("Ctrl+End, German list shorter") << 10 << 4 << 2 << Key::End << Ctrl << 9 << 3;
    QTest::newRow("Ctrl+End, Esperanto list shorter") << 3 << 8 << 1 << Key::End << Ctrl << 2 << 7;
    QTest::newRow("Ctrl+PageDown, lists of 10 and 4") << 10 << 4 << 2 << Key::PageDown << Ctrl << 7 << 3;
    QTest::newRow("Ctrl+PageUp, lists of 10 and 4") << 10 << 4 << 8 << Key::PageUp << Ctrl << 3 << 0;
    QTest::newRow("PageDown, shorter list on its last line") << 10 << 4 << 5 << Key::PageDown << None << 6 << 3;
    // Esperanto starts on 3, its last line, and German on 5; both go up by one, so the cursors
    // stay apart.
    QTest::newRow("PageUp, shorter list on its last line") << 4 << 10 << 5 << Key::PageUp << None << 2 << 4;

    // Shift and Alt change nothing about a command with Ctrl. The parentheses are needed, since <<
    // binds tighter than |.
    QTest::newRow("Ctrl+Shift+PageDown") << 10 << 10 << 3 << Key::PageDown << (Ctrl | Shift) << 8 << 8;
    QTest::newRow("Ctrl+Alt+PageUp") << 10 << 10 << 6 << Key::PageUp << (Ctrl | Alt) << 1 << 1;
    // Without Ctrl the key moves by one line, whatever else is held.
    QTest::newRow("Shift+PageDown") << 10 << 10 << 3 << Key::PageDown << Shift << 4 << 4;
    QTest::newRow("Alt+PageUp") << 10 << 10 << 3 << Key::PageUp << Alt << 2 << 2;
    QTest::newRow("Ctrl+Shift+Alt+End") << 10 << 10 << 3 << Key::End << (Ctrl | Shift | Alt) << 9 << 9;
    QTest::newRow("Ctrl+Shift+Home") << 10 << 10 << 3 << Key::Home << (Ctrl | Shift) << 0 << 0;
}

void TestKeyCommands::cursorCommands()
{
    QFETCH(int, esperantoLines);
    QFETCH(int, germanLines);
    QFETCH(int, start);
    QFETCH(Key, key);
    QFETCH(Modifiers, modifiers);
    QFETCH(int, esperantoPos);
    QFETCH(int, germanPos);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(esperantoLines, 'e'),
                 BrowseStateFixture::numbered(germanLines, 'd'));
    fixture.search(BrowseStateFixture::numberedKey(start));
    // Drops the calls made by the search, so that the comparison below sees the key's refresh
    // alone.
    fixture.window.log.clear();

    QVERIFY(fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.state.esperanto().position(), esperantoPos);
    QCOMPARE(fixture.state.german().position(), germanPos);
    // Every cursor command refreshes both views once, even when nothing moved.
    QCOMPARE(fixture.window.log, QStringList({"text esperanto", "text german"}));
    QCOMPARE(fixture.window.upper(), BrowseStateFixture::numberedShown(esperantoPos, 'e'));
    QCOMPARE(fixture.window.lower(), BrowseStateFixture::numberedShown(germanPos, 'd'));
    // The counter is not reset after loading and searching, so this also relies on the fixture's
    // search raising no change event.
    QCOMPARE(fixture.window.changeEvents, 0);
    QVERIFY(!fixture.window.clipboard);
}

// changeEvents follows the rule of setSearchText: clearing a box that is already empty raises
// none. Ctrl makes no difference to Escape.
void TestKeyCommands::escapeClearsTheSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FakeWindow::Focus>("focus");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<int>("changeEvents");

    QTest::newRow("text in the box") << "w05" << FakeWindow::Focus::SearchBox << None << 1;
    QTest::newRow("empty box") << "" << FakeWindow::Focus::SearchBox << None << 0;
    QTest::newRow("focus in a view") << "w05" << FakeWindow::Focus::GermanView << None << 1;
    QTest::newRow("Ctrl held") << "w05" << FakeWindow::Focus::EsperantoView << Ctrl << 1;
}

// The order inside the command shows in the log. If the views were refreshed before the focus
// moved to the search box, the rows that start in a view would also log a caret and a selection
// call.
void TestKeyCommands::escapeClearsTheSearch()
{
    QFETCH(QString, typed);
    QFETCH(FakeWindow::Focus, focus);
    QFETCH(Modifiers, modifiers);
    QFETCH(int, changeEvents);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(7, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = typed;
    fixture.window.focus = focus;
    fixture.window.log.clear();

    QVERIFY(fixture.state.handleKey(Key::Escape, modifiers));

    QCOMPARE(fixture.window.focus, FakeWindow::Focus::SearchBox);
    // Exactly one call, even if the search box had the focus before.
    QCOMPARE(fixture.window.searchBoxFocusCalls, 1);
    QCOMPARE(fixture.window.searchText(), QString());
    QCOMPARE(fixture.window.changeEvents, changeEvents);
    // Line 0 at once, without waiting for the delayed search; the focus has
    // already left the views, so no caret is reset.
    QCOMPARE(fixture.state.esperanto().position(), 0);
    QCOMPARE(fixture.state.german().position(), 0);
    QCOMPARE(fixture.window.log, QStringList({"text esperanto", "text german"}));
    QCOMPARE(fixture.window.upper(), BrowseStateFixture::numberedShown(0, 'e'));
    QCOMPARE(fixture.window.lower(), BrowseStateFixture::numberedShown(0, 'd'));
}

// Both keys work on the search box whichever control has the focus. The trailing space in "Haus* "
// shows that the text is copied untrimmed.
void TestKeyCommands::copyAndCutTheSearchText_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FakeWindow::Focus>("focus");
    QTest::addColumn<QString>("searchAfter");
    QTest::addColumn<int>("changeEvents");

    const auto box = FakeWindow::Focus::SearchBox;
    // The star is copied as typed, not as the key it searches for.
    QTest::newRow("Ctrl+C") << Key::C << Ctrl << "Haus* " << box << "Haus* " << 0;
    QTest::newRow("Ctrl+C with a view focused")
        << Key::C << Ctrl << "Haus" << FakeWindow::Focus::EsperantoView << "Haus" << 0;
    // An empty box is copied too: the clipboard then holds an empty text instead of what it held
    // before.
    QTest::newRow("Ctrl+C with an empty box") << Key::C << Ctrl << "" << box << "" << 0;
    QTest::newRow("Ctrl+Shift+C") << Key::C << (Ctrl | Shift) << "Haus" << box << "Haus" << 0;
    QTest::newRow("Ctrl+X") << Key::X << Ctrl << "Haus* " << box << "" << 1;
    QTest::newRow("Ctrl+X with a view focused")
        << Key::X << Ctrl << "Haus" << FakeWindow::Focus::GermanView << "" << 1;
    // Nothing is left to remove, so there is no change event, yet the clipboard is still
    // overwritten.
    QTest::newRow("Ctrl+X with an empty box") << Key::X << Ctrl << "" << box << "" << 0;
    QTest::newRow("Ctrl+Alt+X") << Key::X << (Ctrl | Alt) << "Haus" << box << "" << 1;
}

void TestKeyCommands::copyAndCutTheSearchText()
{
    QFETCH(Key, key);
    QFETCH(Modifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(FakeWindow::Focus, focus);
    QFETCH(QString, searchAfter);
    QFETCH(int, changeEvents);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = typed;
    fixture.window.focus = focus;
    // A value that no row types, so a key that left the clipboard alone would fail the comparison.
    fixture.window.clipboard = QStringLiteral("held before");
    fixture.window.log.clear();

    QVERIFY(fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.window.clipboard, std::optional<QString>(typed));
    QCOMPARE(fixture.window.searchText(), searchAfter);
    QCOMPARE(fixture.window.changeEvents, changeEvents);
    QCOMPARE(fixture.window.focus, focus);
    // No refresh: the cursors move only when the delayed search runs.
    QVERIFY(fixture.window.log.isEmpty());
    QCOMPARE(fixture.state.esperanto().position(), 5);
    QCOMPARE(fixture.state.german().position(), 5);
}

// The first line ends at the first break, whether that is LF, CR LF, CR, a paragraph separator or
// NEL. An optional without a value means that the clipboard has no text, which is not the same as
// an empty first line.
void TestKeyCommands::pasteSearchesTheClipboardsFirstLine_data()
{
    QTest::addColumn<std::optional<QString>>("clipboard");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searchAfter");
    QTest::addColumn<int>("changeEvents");

    using Clip = std::optional<QString>;
    QTest::newRow("word into an empty box") << Clip(u"Baum"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("replaces the typed text") << Clip(u"Baum"_s) << Ctrl << "Apf" << "Baum" << 1;
    QTest::newRow("spaces and star kept") << Clip(u" Ba*m "_s) << Ctrl << "" << " Ba*m " << 1;
    QTest::newRow("first of LF lines") << Clip(u"Baum\nApfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of CR LF lines") << Clip(u"Baum\r\nApfel\r\n"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of CR lines") << Clip(u"Baum\rApfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of paragraphs") << Clip(u"Baum\u2029Apfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of NEL lines") << Clip(u"Baum\u0085Apfel"_s) << Ctrl << "" << "Baum" << 1;
    // The empty first line still replaces the typed text, so Apf is gone and one change event is
    // raised.
    QTest::newRow("empty first line") << Clip(u"\nBaum"_s) << Ctrl << "Apf" << "" << 1;
    // Cut at the line break, the text equals what the box already holds, so no change event
    // follows.
    QTest::newRow("same text as typed") << Clip(u"Baum\n"_s) << Ctrl << "Baum" << "Baum" << 0;
    QTest::newRow("Ctrl+Shift+V") << Clip(u"Baum"_s) << (Ctrl | Shift) << "" << "Baum" << 1;
    QTest::newRow("no text on the clipboard") << Clip() << Ctrl << "Apf" << "Apf" << 0;
}

void TestKeyCommands::pasteSearchesTheClipboardsFirstLine()
{
    QFETCH(std::optional<QString>, clipboard);
    QFETCH(Modifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(QString, searchAfter);
    QFETCH(int, changeEvents);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = typed;
    fixture.window.focus = FakeWindow::Focus::EsperantoView;
    fixture.window.clipboard = clipboard;
    fixture.window.log.clear();

    // Always consumed, so a view never sees a paste.
    QVERIFY(fixture.state.handleKey(Key::V, modifiers));

    QCOMPARE(fixture.window.searchText(), searchAfter);
    QCOMPARE(fixture.window.changeEvents, changeEvents);
    // Cutting to the first line applies to the box alone; the clipboard keeps its full text.
    QCOMPARE(fixture.window.clipboard, clipboard);
    QVERIFY(fixture.window.log.isEmpty());
    QCOMPARE(fixture.state.esperanto().position(), 5);
    QCOMPARE(fixture.state.german().position(), 5);
}

// What is copied is the shown form, not the stored line: dom~eto ;Häuschen becomes dom*eto =
// Häuschen. F1 takes the upper view and F2 the lower one, with or without modifiers.
void TestKeyCommands::copyTheViewsAsShown_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<QString>("copied");

    QTest::newRow("F1") << Key::F1 << None << "dom*eto = Häuschen";
    QTest::newRow("Ctrl+F1") << Key::F1 << Ctrl << "dom*eto = Häuschen";
    QTest::newRow("Shift+F1") << Key::F1 << Shift << "dom*eto = Häuschen";
    QTest::newRow("F2") << Key::F2 << None << "Haus = dom*o";
    QTest::newRow("Ctrl+Alt+F2") << Key::F2 << (Ctrl | Alt) << "Haus = dom*o";
}

// No search runs here; loading alone has to fill the views. The log is not cleared either, so the
// check that it is empty also covers what loading leaves behind.
void TestKeyCommands::copyTheViewsAsShown()
{
    QFETCH(Key, key);
    QFETCH(Modifiers, modifiers);
    QFETCH(QString, copied);

    BrowseStateFixture fixture;
    fixture.load(QStringList{"dom~eto ;Häuschen"}, QStringList{"Haus ;dom~o"});
    fixture.window.search = QStringLiteral("Haus");

    QVERIFY(fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.window.clipboard, std::optional<QString>(copied));
    QCOMPARE(fixture.window.searchText(), QStringLiteral("Haus"));
    QCOMPARE(fixture.window.changeEvents, 0);
    QVERIFY(fixture.window.log.isEmpty());
}

// Home, End, C, X and V are commands only together with Ctrl; Shift or Alt does not replace it.
void TestKeyCommands::unhandledKeysPassThrough_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<Modifiers>("modifiers");

    QTest::newRow("Home") << Key::Home << None;
    QTest::newRow("Shift+Home") << Key::Home << Shift;
    QTest::newRow("End") << Key::End << None;
    QTest::newRow("Alt+End") << Key::End << Alt;
    QTest::newRow("C") << Key::C << None;
    QTest::newRow("Shift+C") << Key::C << Shift;
    QTest::newRow("X") << Key::X << None;
    QTest::newRow("V") << Key::V << None;
    QTest::newRow("Alt+V") << Key::V << Alt;
    // Arrows, Return, letters and F3 on: the window maps them all to Other.
    QTest::newRow("other key") << Key::Other << None;
    QTest::newRow("Ctrl+other key") << Key::Other << Ctrl;
    QTest::newRow("Ctrl+Shift+Alt+other key") << Key::Other << (Ctrl | Shift | Alt);
}

void TestKeyCommands::unhandledKeysPassThrough()
{
    QFETCH(Key, key);
    QFETCH(Modifiers, modifiers);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = QStringLiteral("Haus");
    fixture.window.focus = FakeWindow::Focus::EsperantoView;
    fixture.window.clipboard = QStringLiteral("held before");
    fixture.window.log.clear();

    QVERIFY(!fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.state.esperanto().position(), 5);
    QCOMPARE(fixture.state.german().position(), 5);
    QVERIFY(fixture.window.log.isEmpty());
    QCOMPARE(fixture.window.searchText(), QStringLiteral("Haus"));
    QCOMPARE(fixture.window.changeEvents, 0);
    QCOMPARE(fixture.window.focus, FakeWindow::Focus::EsperantoView);
    QCOMPARE(fixture.window.searchBoxFocusCalls, 0);
    QCOMPARE(fixture.window.clipboard, std::optional<QString>(u"held before"_s));
}

QTEST_GUILESS_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
