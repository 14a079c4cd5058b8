#include "baseformcases.h"

#include <lookup/entrysearch.h>

#include <dictionary/collation.h>
#include <dictionary/inflection/hunspellstemmer.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>

#include <QByteArray>
#include <QString>
#include <QTest>

#include <filesystem>
#include <span>
#include <string>

using namespace lumarko;

namespace fs = std::filesystem;

namespace {

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

WordList listOf(std::span<const std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).append("\n");
    return WordList::fromText(text, Collation::forLocale("de_DE"));
}

fs::path fixtureFolder()
{
    return fs::path(LUMARKO_HUNSPELL_FIXTURE);
}

// The line a search for typed puts the cursor on.
QByteArray landing(EntrySearch &search, Language language, const WordList &list, const QByteArray &typed)
{
    const HeadwordIndex headwords(list);
    const auto index = [&headwords]() -> const HeadwordIndex & { return headwords; };
    return bytes(list.lineAt(search.search(language, list, QString::fromUtf8(typed), index).line));
}

} // namespace

// The search's base-form step on small lists: which line an inflected or
// derived word lands on, by the rules alone and with a Hunspell dictionary.
class TestFormSearch : public QObject
{
    Q_OBJECT

private slots:
    void germanSearch_data();
    void germanSearch();
    void esperantoSearch_data();
    void esperantoSearch();
    void readAheadOrOnNeed();
};

// The rules' forms hold with a Hunspell dictionary too: the table of
// irregular forms comes before its stems (Museen: Museum, not Muse), its
// stems come first only where they begin in the case of the typed word (Tage:
// tagen is its first stem, Tag the one taken), and the others last (Gärten:
// gären).
void TestFormSearch::germanSearch_data()
{
    QTest::addColumn<bool>("withHunspell");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("line");
    for (const bool withHunspell : {false, HunspellStemmer::isBuiltIn()}) {
        const QByteArray tag = withHunspell ? "Hunspell: " : "rules: ";
        for (const auto &row : cases::kGermanCases)
            QTest::newRow(tag + bytes(row.name)) << withHunspell << bytes(row.typed) << bytes(row.line);
    }
    // Forms that only the dictionary knows; without it they find the nearest
    // entry.
    QTest::newRow("plural no rule knows, no dictionary") << false << QByteArray("Bauten") << QByteArray("dass ;ke");
    if (HunspellStemmer::isBuiltIn()) {
        QTest::newRow("plural no rule knows") << true << QByteArray("Bauten") << QByteArray("Bau ;konstruaĵo");
        // Stems that begin with another letter are another word, like the ones
        // the real dictionaries give for ver- and un- words: Gebäude is left as typed.
        QTest::newRow("a stem beginning with another letter") << true << QByteArray("Gebäude") << QByteArray("gehen ;iri");
    }
}

void TestFormSearch::germanSearch()
{
    QFETCH(bool, withHunspell);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, line);
    const WordList list = listOf(cases::kGermanLines);
    EntrySearch search(withHunspell ? std::vector<fs::path>{fixtureFolder()} : std::vector<fs::path>{});
    QCOMPARE(landing(search, Language::German, list, typed), line);
}

void TestFormSearch::esperantoSearch_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("line");
    for (const auto &row : cases::kEsperantoCases)
        QTest::newRow(row.name.data()) << bytes(row.typed) << bytes(row.line);
}

void TestFormSearch::esperantoSearch()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, line);
    const WordList list = listOf(cases::kEsperantoLines);
    // A Hunspell dictionary plays no part in Esperanto.
    EntrySearch search(std::vector<fs::path>{fixtureFolder()});
    QCOMPARE(landing(search, Language::Esperanto, list, typed), line);
}

// The result never depends on when the dictionary was read.
void TestFormSearch::readAheadOrOnNeed()
{
    const WordList list = listOf(cases::kGermanLines);
    EntrySearch ahead(std::vector<fs::path>{fixtureFolder()});
    ahead.prepare();
    ahead.prepare();
    EntrySearch onNeed(std::vector<fs::path>{fixtureFolder()});
    const QByteArray expected = HunspellStemmer::isBuiltIn() ? "Bau ;konstruaĵo" : "dass ;ke";
    QCOMPARE(landing(ahead, Language::German, list, "Bauten"), expected);
    QCOMPARE(landing(onNeed, Language::German, list, "Bauten"), expected);

    // Dropped while it may still read: the worker is waited for.
    EntrySearch dropped(std::vector<fs::path>{fixtureFolder()});
    dropped.prepare();
}

QTEST_GUILESS_MAIN(TestFormSearch)
#include "tst_formsearch.moc"
