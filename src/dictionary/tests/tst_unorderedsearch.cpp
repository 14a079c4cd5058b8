// A list searched without ordering it (UnorderedSearch) must answer as the
// ordered list does: find()'s index, down to which of several equal lines its
// bisection stops on, the line shown there, the lines a search for a headword
// reads on to, and the first and last lines.
#include <dictionary/collation.h>
#include <dictionary/inflection/headword.h>
#include <dictionary/unorderedsearch.h>
#include <dictionary/wordlist.h>

#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace lumarko;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

std::shared_ptr<const Collation> german()
{
    static const auto collation = Collation::forLocale("de_DE");
    return collation;
}

WordList sortedList(const std::string &text)
{
    return WordList::fromText(text, german());
}

UnorderedSearch unsortedList(const std::string &text)
{
    return UnorderedSearch::fromText(text, german());
}

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// What a search shows and reads for key: find()'s index and result, the line
// the cursor lands on, and the lines after the index that a search for a
// headword reads on to.
struct Answer
{
    std::int32_t index = -1;
    bool found = false;
    QByteArrayList lines;
};

Answer answerFor(const SearchableList &list, const std::string &key, int readOn)
{
    Answer answer;
    answer.found = list.find(key, answer.index);
    if (list.count() == 0)
        return answer;
    answer.lines << bytes(list.lineAt(std::min(answer.index, list.count() - 1)));
    for (std::int32_t i = answer.index + 1; i < list.count() && i <= answer.index + readOn; ++i)
        answer.lines << bytes(list.lineAt(i));
    return answer;
}

void compareAnswers(const Answer &ordered, const Answer &unordered, const std::string &key)
{
    const QByteArray what = "key \"" + bytes(key) + '"';
    QVERIFY2(unordered.index == ordered.index,
             qPrintable(what + ": index " + QByteArray::number(unordered.index) + " instead of "
                        + QByteArray::number(ordered.index)));
    QVERIFY2(unordered.found == ordered.found, what.constData());
    QCOMPARE(unordered.lines, ordered.lines);
}

// Many lines equal by the collation (case variants, a composed and a
// decomposed umlaut), so that runs of equal lines are longer than what one
// pass keeps and the bisection stops inside them.
std::string manyEqualLines(int count, unsigned seed)
{
    const std::vector<std::string> words = {"Bank ;benko", "bank ;benko", "Bank", "Bänke ;benkoj",
                                            "Ba\xCC\x88nke ;benkoj", "Bankett ;bankedo", "B", "b"};
    std::mt19937 random(seed);
    std::string text;
    for (int i = 0; i < count; ++i)
        (text += words[random() % words.size()]) += '\n';
    return text;
}

} // namespace

class TestUnorderedSearch : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheOrderedList_data();
    void answersAsTheOrderedList();
    void oneListForManyKeys();
    void headwordsAsTheOrderedList_data();
    void headwordsAsTheOrderedList();
    void firstAndLastLines_data();
    void firstAndLastLines();
};

void TestUnorderedSearch::answersAsTheOrderedList_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::vector<std::string>>("keys");

    const std::vector<std::string> appleKeys = {"", "a", "Apfel", "apfel", "APFEL ;POMO", "Apfel ;pomo",
                                                "Äpfel", "Apfelbaum", "Birne", "b", "zz", "\xFF"};
    QTest::newRow("equal lines in case") << std::string("Birne ;piro\napfel ;pomo\nApfel ;pomo\nÄpfel ;pomoj\n"
                                                        "APFEL ;pomo\nApfelbaum ;pomarbo\napfel ;pomo\n")
                                         << appleKeys;
    // Seven equal lines: the bisection meets the fourth, not the first.
    QTest::newRow("a run of equal lines") << std::string("a\nb\nB\nb\nb\nB\nb\nb\nc\n")
                                          << std::vector<std::string>{"b", "B", "a", "c", "bb", ""};
    QTest::newRow("prefixes") << std::string("Hausarzt ;kuracisto\nHaus ;domo\nhaus\nHaus\nHäuser ;domoj\n"
                                             "Hau ;bato\nHausb\nHaus ;hejmo\n")
                              << std::vector<std::string>{"Hau", "Haus", "haus", "Haus ;", "Haus ;domo",
                                                          "Hausa", "Hausb", "Häuser", "Hauz", "H"};
    QTest::newRow("empty lines") << std::string("\nb\n\n\na\n\n")
                                 << std::vector<std::string>{"", "a", "b", "c", " "};
    QTest::newRow("one line") << std::string("Haus ;domo\n")
                              << std::vector<std::string>{"", "Haus", "Haus ;domo", "zz"};
    QTest::newRow("empty list") << std::string() << std::vector<std::string>{"", "a"};
    // Broken bytes read as '?', which orders before the letters.
    QTest::newRow("not UTF-8") << std::string("Stra\xDF" "e ;strato\n\xC4pfel ;pomoj\n\xFF\xFE\n?b?\n"
                                              "Haus ;domo\n\xC3" "b\x80\x80\n?\n")
                               << std::vector<std::string>{"Stra\xDF" "e", "\xC4pfel", "\xFF", "?", "?b?",
                                                           "\xC3" "b\xFF", "Haus", "", "\xFF\xFE"};
    // The ordering splits a list this large between its workers: the one
    // broken line falls into the second half only.
    {
        std::string large = manyEqualLines(30000, 4);
        large += "Ba\xFFnk ;benko\n" + manyEqualLines(200, 5);
        QTest::newRow("a broken byte in the second half of a large list")
            << large << std::vector<std::string>{"Ba\xFFnk", "Ba?nk", "Bank", "Bankett", ""};
    }
    QTest::newRow("runs longer than a pass keeps")
        << manyEqualLines(400, 3)
        << std::vector<std::string>{"", "B", "b", "Bank", "bank", "Bank ;benko", "Bänke", "Bänke ;benkoj",
                                    "Bankett", "Bankf", "Ba", "c"};
}

void TestUnorderedSearch::answersAsTheOrderedList()
{
    QFETCH(std::string, text);
    QFETCH(std::vector<std::string>, keys);
    const WordList ordered = sortedList(text);
    for (const std::string &key : keys) {
        // A list of its own per key: each answer from the first pass.
        const UnorderedSearch unordered = unsortedList(text);
        QCOMPARE(unordered.count(), ordered.count());
        compareAnswers(answerFor(ordered, key, 40), answerFor(unordered, key, 40), key);
        if (QTest::currentTestFailed())
            return;
    }
}

// One list for all searches, as a lookup searches it: later keys land in or
// beyond what earlier passes kept.
void TestUnorderedSearch::oneListForManyKeys()
{
    std::string text = manyEqualLines(3000, 9);
    const std::vector<std::string> words = {"Apfel ;pomo", "apfel ;pomo", "Haus ;domo", "Häuser ;domoj",
                                            "Hausarzt ;kuracisto", "zahlen ;pagi", "zählen ;kalkuli",
                                            "Zahl ;nombro", "\xFF ;x", ""};
    std::mt19937 random(4);
    for (int i = 0; i < 3000; ++i)
        (text += words[random() % words.size()]) += '\n';
    const WordList ordered = sortedList(text);
    const UnorderedSearch unordered = unsortedList(text);

    std::vector<std::string> keys = {"", "Apfel", "apfel ;pomo", "B", "Bank", "Bank ;benko", "Bankett",
                                     "Haus", "zahlen", "zählen", "Zahl", "zz", "\xFF"};
    for (std::int32_t i = 0; i < ordered.count(); i += 97) {
        const std::string line(ordered.lineAt(i));
        keys.push_back(line);
        keys.push_back(line.substr(0, line.size() / 2));
        keys.push_back(line + "a");
    }
    std::shuffle(keys.begin(), keys.end(), random);
    for (const std::string &key : keys) {
        compareAnswers(answerFor(ordered, key, 30), answerFor(unordered, key, 30), key);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestUnorderedSearch::headwordsAsTheOrderedList_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("word");

    // Headwords that differ in accents alone, interleaved by their translations.
    const std::string numbers = "zählen ;kalkuli\nzahlen ;pagi\nZahl ;nombro\nzählen ;nombri\nzahlen ;elspezi\n"
                                "zahlend ;paganta\nZähler ;nombrilo\n";
    QTest::newRow("first of the headword") << numbers << std::string("zählen");
    QTest::newRow("accents differ") << numbers << std::string("zahlen");
    QTest::newRow("no such headword") << numbers << std::string("zahle");
    QTest::newRow("case") << numbers << std::string("ZAHL");
    QTest::newRow("many look-alikes") << manyEqualLines(300, 5) + "Bänkchen ;benketo\n" << std::string("Bänkchen");
    QTest::newRow("after a long run") << manyEqualLines(300, 6) << std::string("Bankett");
}

void TestUnorderedSearch::headwordsAsTheOrderedList()
{
    QFETCH(std::string, text);
    QFETCH(std::string, word);
    const WordList ordered = sortedList(text);
    const UnorderedSearch unordered = unsortedList(text);
    const auto expected = findHeadword(ordered, word);
    const auto actual = findHeadword(unordered, word);
    QCOMPARE(actual.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(*actual, *expected);
        QCOMPARE(bytes(unordered.lineAt(*actual)), bytes(ordered.lineAt(*expected)));
        // The search then goes to that line, as a key of its own.
        const std::string line(ordered.lineAt(*expected));
        compareAnswers(answerFor(ordered, line, 3), answerFor(unordered, line, 3), line);
    }
}

void TestUnorderedSearch::firstAndLastLines_data()
{
    QTest::addColumn<std::string>("text");
    QTest::newRow("equal first lines") << std::string("b\nApfel\napfel\nAPFEL\n");
    QTest::newRow("empty line first") << std::string("b\n\na\n\n");
    QTest::newRow("not UTF-8") << std::string("b\n\xFF\n?\na\n");
    QTest::newRow("one line") << std::string("a\n");
    QTest::newRow("many lines") << manyEqualLines(500, 8);
}

// Without a search before: what the search of an empty key or of one past
// every line shows.
void TestUnorderedSearch::firstAndLastLines()
{
    QFETCH(std::string, text);
    const WordList ordered = sortedList(text);
    const UnorderedSearch unordered = unsortedList(text);
    QCOMPARE(unordered.count(), ordered.count());
    QCOMPARE(bytes(unordered.lineAt(0)), bytes(ordered.lineAt(0)));
    QCOMPARE(bytes(unordered.lineAt(unordered.count() - 1)), bytes(ordered.lineAt(ordered.count() - 1)));
}

QTEST_GUILESS_MAIN(TestUnorderedSearch)
#include "tst_unorderedsearch.moc"
