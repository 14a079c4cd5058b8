/*
 * Sends key presses to BrowseState::handleKey() against a fake window and checks what they do to
 * the two list cursors, the search text, the clipboard and the focus. Data functions fill rows,
 * and the test of the same name runs once per row on a fresh fixture: it loads the lists, sets the
 * window up, sends the key and compares. The fake window's log records view refreshes and
 * changeEvents counts search box changes, so a test can also show that nothing happened. One test
 * without rows sweeps key codes to compare handleKey() with hasCommand().
 */
#include "browsestatefixture.h"

#include <QSet>
#include <QTest>

using namespace lumarko;
using namespace Qt::StringLiterals;

namespace {

// These are flag sets rather than enum values because the modifiers columns hold that type, and Qt
// Test stops a run when a row's value has another type than its column. A default-constructed set
// has no bit set.
const Qt::KeyboardModifiers None;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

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
    void hasCommandNamesTheConsumedKeys();
};

void TestKeyCommands::cursorCommands_data()
{
    QTest::addColumn<int>("esperantoLines");
    QTest::addColumn<int>("germanLines");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("esperantoPos");
    QTest::addColumn<int>("germanPos");

    // start is searched for, so a shorter list begins on its own last line.
    QTest::newRow("Ctrl+PageDown from 3 of 10") << 10 << 10 << 3 << Qt::Key_PageDown << Ctrl << 8 << 8;
    // Ctrl+PageDown moves five lines and stops at the last one: 4 + 5 = 9 just reaches the end of
    // 10 lines, while from 9 the cursor stays.
    QTest::newRow("Ctrl+PageDown from 4 of 10") << 10 << 10 << 4 << Qt::Key_PageDown << Ctrl << 9 << 9;
    QTest::newRow("Ctrl+PageDown from 9 of 10") << 10 << 10 << 9 << Qt::Key_PageDown << Ctrl << 9 << 9;
    QTest::newRow("Ctrl+PageDown from 0 of 6") << 6 << 6 << 0 << Qt::Key_PageDown << Ctrl << 5 << 5;
    QTest::newRow("Ctrl+PageDown of a single line") << 1 << 1 << 0 << Qt::Key_PageDown << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+PageUp from 5") << 10 << 10 << 5 << Qt::Key_PageUp << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+PageUp from 6") << 10 << 10 << 6 << Qt::Key_PageUp << Ctrl << 1 << 1;
    // Without Ctrl the step is one line, and at either end of the list the cursor stays where it
    // is.
    QTest::newRow("PageDown") << 10 << 10 << 3 << Qt::Key_PageDown << None << 4 << 4;
    QTest::newRow("PageDown on the last line") << 10 << 10 << 9 << Qt::Key_PageDown << None << 9 << 9;
    QTest::newRow("PageUp") << 10 << 10 << 3 << Qt::Key_PageUp << None << 2 << 2;
    QTest::newRow("PageUp on line 0") << 10 << 10 << 0 << Qt::Key_PageUp << None << 0 << 0;
    QTest::newRow("Ctrl+Home") << 10 << 10 << 7 << Qt::Key_Home << Ctrl << 0 << 0;
    QTest::newRow("Ctrl+End") << 10 << 10 << 2 << Qt::Key_End << Ctrl << 9 << 9;

    // Each cursor is bounded by its own list: Ctrl+End puts the Esperanto cursor on 9 of 10 lines
    // and the German one on 3 of 4.
    QTest::newRow("Ctrl+End, German list shorter") << 10 << 4 << 2 << Qt::Key_End << Ctrl << 9 << 3;
    QTest::newRow("Ctrl+End, Esperanto list shorter") << 3 << 8 << 1 << Qt::Key_End << Ctrl << 2 << 7;
    // Both start on 2; 2 + 5 = 7 fits the 10 lines, but in the list of 4 the move is cut to 3.
    QTest::newRow("Ctrl+PageDown, lists of 10 and 4") << 10 << 4 << 2 << Qt::Key_PageDown << Ctrl << 7 << 3;
    // Searching for 8 leaves the German cursor on 3, its last line, so five lines up gives 8 - 5 =
    // 3 for Esperanto and, for German, 3 - 5 cut to 0.
    QTest::newRow("Ctrl+PageUp, lists of 10 and 4") << 10 << 4 << 8 << Qt::Key_PageUp << Ctrl << 3 << 0;
    QTest::newRow("PageDown, shorter list on its last line") << 10 << 4 << 5 << Qt::Key_PageDown << None << 6 << 3;
    QTest::newRow("PageUp, shorter list on its last line") << 4 << 10 << 5 << Qt::Key_PageUp << None << 2 << 4;

    // Only Ctrl decides between the two kinds of step. Shift and Alt neither block a command nor
    // change it: with Ctrl the move is still five lines, without it one. The parentheses are
    // needed because << binds tighter than |.
    QTest::newRow("Ctrl+Shift+PageDown") << 10 << 10 << 3 << Qt::Key_PageDown << (Ctrl | Shift) << 8 << 8;
    QTest::newRow("Ctrl+Alt+PageUp") << 10 << 10 << 6 << Qt::Key_PageUp << (Ctrl | Alt) << 1 << 1;
    QTest::newRow("Shift+PageDown") << 10 << 10 << 3 << Qt::Key_PageDown << Shift << 4 << 4;
    QTest::newRow("Alt+PageUp") << 10 << 10 << 3 << Qt::Key_PageUp << Alt << 2 << 2;
    QTest::newRow("Ctrl+Shift+Alt+End") << 10 << 10 << 3 << Qt::Key_End << (Ctrl | Shift | Alt) << 9 << 9;
    QTest::newRow("Ctrl+Shift+Home") << 10 << 10 << 3 << Qt::Key_Home << (Ctrl | Shift) << 0 << 0;
    QTest::newRow("Ctrl+PageDown on the keypad")
        << 10 << 10 << 3 << Qt::Key_PageDown << (Ctrl | Qt::KeypadModifier) << 8 << 8;
    QTest::newRow("Meta+PageDown: Meta is not Ctrl")
        << 10 << 10 << 3 << Qt::Key_PageDown << Qt::KeyboardModifiers(Qt::MetaModifier) << 4 << 4;
}

void TestKeyCommands::cursorCommands()
{
    QFETCH(int, esperantoLines);
    QFETCH(int, germanLines);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, esperantoPos);
    QFETCH(int, germanPos);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(esperantoLines, 'e'),
                 BrowseStateFixture::numbered(germanLines, 'd'));
    fixture.search(BrowseStateFixture::numberedKey(start));
    // Drops what the setup logged, so that the log compared below holds only the refreshes the key
    // caused.
    fixture.window.log.clear();

    QVERIFY(fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.state.esperanto().position(), esperantoPos);
    QCOMPARE(fixture.state.german().position(), germanPos);
    // Every cursor command refreshes both views once, even when nothing moved.
    QCOMPARE(fixture.window.log, QStringList({"text esperanto", "text german"}));
    QCOMPARE(fixture.window.upper(), BrowseStateFixture::numberedShown(esperantoPos, 'e'));
    QCOMPARE(fixture.window.lower(), BrowseStateFixture::numberedShown(germanPos, 'd'));
    // Moving the cursors must not touch the search text or the clipboard. The fixture is new for
    // each row, so an optional that is still empty means that no text was put there.
    QCOMPARE(fixture.window.changeEvents, 0);
    QVERIFY(!fixture.window.clipboard);
}

// changeEvents is 1 where the box held text that Escape removes and 0 where it was empty already,
// since setting the same text raises no event.
void TestKeyCommands::escapeClearsTheSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FakeWindow::Focus>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("changeEvents");

    QTest::newRow("text in the box") << "w05" << FakeWindow::Focus::SearchBox << None << 1;
    QTest::newRow("empty box") << "" << FakeWindow::Focus::SearchBox << None << 0;
    QTest::newRow("focus in a view") << "w05" << FakeWindow::Focus::GermanView << None << 1;
    QTest::newRow("Ctrl held") << "w05" << FakeWindow::Focus::EsperantoView << Ctrl << 1;
}

void TestKeyCommands::escapeClearsTheSearch()
{
    QFETCH(QString, typed);
    QFETCH(FakeWindow::Focus, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, changeEvents);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(7, 'd'));
    fixture.search(QStringLiteral("w05"));
    // Assigned directly instead of through setSearchText(), so preparing the box adds nothing to
    // changeEvents.
    fixture.window.search = typed;
    fixture.window.focus = focus;
    fixture.window.log.clear();

    QVERIFY(fixture.state.handleKey(Qt::Key_Escape, modifiers));

    QCOMPARE(fixture.window.focus, FakeWindow::Focus::SearchBox);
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

// searchAfter is the typed text for a copy and empty for a cut; a cut counts one change event only
// if there was text to remove.
void TestKeyCommands::copyAndCutTheSearchText_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FakeWindow::Focus>("focus");
    QTest::addColumn<QString>("searchAfter");
    QTest::addColumn<int>("changeEvents");

    const auto box = FakeWindow::Focus::SearchBox;
    // The star is copied as typed, not as the key it searches for.
    QTest::newRow("Ctrl+C") << Qt::Key_C << Ctrl << "Haus* " << box << "Haus* " << 0;
    QTest::newRow("Ctrl+C with a view focused")
        << Qt::Key_C << Ctrl << "Haus" << FakeWindow::Focus::EsperantoView << "Haus" << 0;
    QTest::newRow("Ctrl+C with an empty box") << Qt::Key_C << Ctrl << "" << box << "" << 0;
    QTest::newRow("Ctrl+Shift+C") << Qt::Key_C << (Ctrl | Shift) << "Haus" << box << "Haus" << 0;
    QTest::newRow("Ctrl+X") << Qt::Key_X << Ctrl << "Haus* " << box << "" << 1;
    QTest::newRow("Ctrl+X with a view focused")
        << Qt::Key_X << Ctrl << "Haus" << FakeWindow::Focus::GermanView << "" << 1;
    QTest::newRow("Ctrl+X with an empty box") << Qt::Key_X << Ctrl << "" << box << "" << 0;
    QTest::newRow("Ctrl+Alt+X") << Qt::Key_X << (Ctrl | Alt) << "Haus" << box << "" << 1;
}

void TestKeyCommands::copyAndCutTheSearchText()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(FakeWindow::Focus, focus);
    QFETCH(QString, searchAfter);
    QFETCH(int, changeEvents);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = typed;
    fixture.window.focus = focus;
    // Text put there beforehand makes a missing write visible: the comparison below passes only if
    // the key replaced it with the typed text.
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

void TestKeyCommands::pasteSearchesTheClipboardsFirstLine_data()
{
    // The column is optional to tell a clipboard without text, Clip(), from one whose first line
    // is empty: the former leaves the box alone, the latter clears it.
    QTest::addColumn<std::optional<QString>>("clipboard");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searchAfter");
    QTest::addColumn<int>("changeEvents");

    using Clip = std::optional<QString>;
    QTest::newRow("word into an empty box") << Clip(u"Baum"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("replaces the typed text") << Clip(u"Baum"_s) << Ctrl << "Apf" << "Baum" << 1;
    QTest::newRow("spaces and star kept") << Clip(u" Ba*m "_s) << Ctrl << "" << " Ba*m " << 1;
    // The first line ends at whichever break comes first: LF, CR, CR LF, a paragraph separator or
    // NEL. A CR left over from CR LF would make the box "Baum\r" and fail the comparison.
    QTest::newRow("first of LF lines") << Clip(u"Baum\nApfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of CR LF lines") << Clip(u"Baum\r\nApfel\r\n"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of CR lines") << Clip(u"Baum\rApfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of paragraphs") << Clip(u"Baum\u2029Apfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("first of NEL lines") << Clip(u"Baum\u0085Apfel"_s) << Ctrl << "" << "Baum" << 1;
    QTest::newRow("empty first line") << Clip(u"\nBaum"_s) << Ctrl << "Apf" << "" << 1;
    QTest::newRow("same text as typed") << Clip(u"Baum\n"_s) << Ctrl << "Baum" << "Baum" << 0;
    QTest::newRow("Ctrl+Shift+V") << Clip(u"Baum"_s) << (Ctrl | Shift) << "" << "Baum" << 1;
    QTest::newRow("no text on the clipboard") << Clip() << Ctrl << "Apf" << "Apf" << 0;
}

void TestKeyCommands::pasteSearchesTheClipboardsFirstLine()
{
    QFETCH(std::optional<QString>, clipboard);
    QFETCH(Qt::KeyboardModifiers, modifiers);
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
    QVERIFY(fixture.state.handleKey(Qt::Key_V, modifiers));

    QCOMPARE(fixture.window.searchText(), searchAfter);
    QCOMPARE(fixture.window.changeEvents, changeEvents);
    QCOMPARE(fixture.window.clipboard, clipboard);
    QVERIFY(fixture.window.log.isEmpty());
    QCOMPARE(fixture.state.esperanto().position(), 5);
    QCOMPARE(fixture.state.german().position(), 5);
}

// F1 copies the Esperanto view and F2 the German one, and unlike C, X and V they need no Ctrl;
// held modifiers make no difference.
void TestKeyCommands::copyTheViewsAsShown_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("copied");

    QTest::newRow("F1") << Qt::Key_F1 << None << "dom*eto = Häuschen";
    QTest::newRow("Ctrl+F1") << Qt::Key_F1 << Ctrl << "dom*eto = Häuschen";
    QTest::newRow("Shift+F1") << Qt::Key_F1 << Shift << "dom*eto = Häuschen";
    QTest::newRow("F2") << Qt::Key_F2 << None << "Haus = dom*o";
    QTest::newRow("Ctrl+Alt+F2") << Qt::Key_F2 << (Ctrl | Alt) << "Haus = dom*o";
}

void TestKeyCommands::copyTheViewsAsShown()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, copied);

    BrowseStateFixture fixture;
    // One line per list, so the entry is known without a search. Copied text has the shown form:
    // "dom~eto ;Häuschen" becomes "dom*eto = Häuschen", with a star for the tilde and " = " for
    // the " ;" between the halves.
    fixture.load(QStringList{"dom~eto ;Häuschen"}, QStringList{"Haus ;dom~o"});
    fixture.window.search = QStringLiteral("Haus");

    QVERIFY(fixture.state.handleKey(key, modifiers));

    QCOMPARE(fixture.window.clipboard, std::optional<QString>(copied));
    QCOMPARE(fixture.window.searchText(), QStringLiteral("Haus"));
    QCOMPARE(fixture.window.changeEvents, 0);
    QVERIFY(fixture.window.log.isEmpty());
}

// The window waits for the lists only for a key that hasCommand() names, so
// it names exactly the keys that handleKey() consumes: of every key the
// toolkit has, with any modifiers, only the table's ten keys ever act.
void TestKeyCommands::hasCommandNamesTheConsumedKeys()
{
    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    // Four samples stand for the modifier combinations: none, Ctrl alone, Ctrl with others, and
    // others without Ctrl.
    const QList<Qt::KeyboardModifiers> held{None, Ctrl, Ctrl | Shift | Alt | Qt::KeypadModifier,
                                            Shift | Alt | Qt::MetaModifier};
    // Mismatches are collected rather than checked in the loop: QVERIFY inside the lambda would
    // only return from the lambda, and the list gathers them all in one run.
    QStringList disagreements;
    QSet<int> acting;
    // All calls share one fixture, so the cursors and the box change as the sweep goes on. That
    // does not matter here because only the return values are compared; a command must be consumed
    // in whatever state it finds.
    const auto sweep = [&](int first, int last) {
        for (int code = first; code <= last; ++code) {
            for (const Qt::KeyboardModifiers modifiers : held) {
                const auto key = Qt::Key(code);
                const bool named = BrowseState::hasCommand(key, modifiers);
                const bool consumed = fixture.state.handleKey(key, modifiers);
                if (named != consumed)
                    disagreements << QStringLiteral("0x%1 with 0x%2").arg(code, 0, 16).arg(modifiers.toInt(), 0, 16);
                if (consumed)
                    acting.insert(code);
            }
        }
    };
    // The printable keys of the Latin alphabets, and the special keys from
    // Escape to the last multimedia key.
    sweep(0, 0x2FF);
    sweep(Qt::Key_Escape, Qt::Key_Camera + 0xFFFF);
    // This code lies beyond the range above and needs its own call, with the same value as first
    // and last.
    sweep(Qt::Key_unknown, Qt::Key_unknown);

    QCOMPARE(disagreements, QStringList());
    // A key enters the set if it acts with at least one of the four samples, so Home and C belong
    // to it although they need Ctrl. Equality fails both for an extra key and for one that never
    // acted.
    QCOMPARE(acting, QSet<int>({Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Escape,
                                Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_F1, Qt::Key_F2}));
}

// Three kinds of rows: command keys without the Ctrl they need, Meta in place of Ctrl, and keys
// that have no command with any modifier.
void TestKeyCommands::unhandledKeysPassThrough_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Home") << Qt::Key_Home << None;
    QTest::newRow("Shift+Home") << Qt::Key_Home << Shift;
    QTest::newRow("End") << Qt::Key_End << None;
    QTest::newRow("Alt+End") << Qt::Key_End << Alt;
    QTest::newRow("C") << Qt::Key_C << None;
    QTest::newRow("Shift+C") << Qt::Key_C << Shift;
    QTest::newRow("X") << Qt::Key_X << None;
    QTest::newRow("V") << Qt::Key_V << None;
    QTest::newRow("Alt+V") << Qt::Key_V << Alt;
    QTest::newRow("Meta+C: Meta is not Ctrl") << Qt::Key_C << Qt::KeyboardModifiers(Qt::MetaModifier);
    QTest::newRow("A") << Qt::Key_A << None;
    QTest::newRow("Ctrl+A") << Qt::Key_A << Ctrl;
    QTest::newRow("Ctrl+Return") << Qt::Key_Return << Ctrl;
    QTest::newRow("Ctrl+Left") << Qt::Key_Left << Ctrl;
    QTest::newRow("Ctrl+Shift+Alt+F3") << Qt::Key_F3 << (Ctrl | Shift | Alt);
}

// Gives the cursors, box, focus and clipboard each a known value first, so that a key that acted
// by mistake would leave a trace in one of them.
void TestKeyCommands::unhandledKeysPassThrough()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    BrowseStateFixture fixture;
    fixture.load(BrowseStateFixture::numbered(10, 'e'), BrowseStateFixture::numbered(10, 'd'));
    fixture.search(QStringLiteral("w05"));
    fixture.window.search = QStringLiteral("Haus");
    fixture.window.focus = FakeWindow::Focus::EsperantoView;
    fixture.window.clipboard = QStringLiteral("held before");
    fixture.window.log.clear();

    QVERIFY(!BrowseState::hasCommand(key, modifiers));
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

// No GUI application is started: the window is a fake, so a QCoreApplication is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
