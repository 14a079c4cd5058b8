// Load+order and lookup of the dictionary core on files made by the
// dictionary generator, with the German collation the users mostly have.
#include "dictionarygenerator.h"
#include "seededrandom.h"
#include "wordsource.h"

#include <dictionary/collation.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/ordering/bucketsort.h>
#include <dictionary/ordering/codedrow.h>
#include <dictionary/ordering/parallelwork.h>
#include <dictionary/ordering/primarycodeordering.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/sortkeyordering.h>
#include <dictionary/unorderedsearch.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>
#include <lookup/entrysearch.h>

#include <QString>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lumarko::Collation;
using lumarko::DictionaryGenerator;
using lumarko::SeededRandom;
using lumarko::WordList;
using lumarko::WordSource;

namespace fs = std::filesystem;

constexpr std::uint64_t generatorSeed = 20240601;

std::shared_ptr<const Collation> germanCollation()
{
    static const auto collation = Collation::forLocale("de_DE");
    return collation;
}

// Generated files, made once per run on first use and removed at exit.
class GeneratedFiles
{
public:
    GeneratedFiles()
        : m_folder(fs::temp_directory_path()
                  / ("lumarko-bench-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(m_folder);
    }
    ~GeneratedFiles()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    GeneratedFiles(const GeneratedFiles &) = delete;
    GeneratedFiles &operator=(const GeneratedFiles &) = delete;

    static GeneratedFiles &instance()
    {
        static GeneratedFiles files;
        return files;
    }

    const fs::path &withLines(std::size_t lines)
    {
        auto found = m_paths.find(lines);
        if (found != m_paths.end())
            return found->second;
        if (!m_german) {
            m_german = std::make_unique<WordSource>(WordSource::fromFile("/usr/share/dict/ngerman"));
            m_esperanto = std::make_unique<WordSource>(
                WordSource::fromFile("/usr/share/dict/esperanto"));
        }
        DictionaryGenerator generator(*m_german, *m_esperanto,
                                      DictionaryGenerator::Direction::GermanToEsperanto, generatorSeed);
        const std::string text = generator.generate(lines);
        const fs::path path = m_folder / ("deutsch-" + std::to_string(lines) + ".txt");
        std::ofstream out(path, std::ios::binary);
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
            throw std::runtime_error("cannot write " + path.string());
        return m_paths.emplace(lines, path).first->second;
    }

private:
    fs::path m_folder;
    std::unique_ptr<WordSource> m_german;
    std::unique_ptr<WordSource> m_esperanto;
    std::map<std::size_t, fs::path> m_paths;
};

// Per line as well as per file: the per-line figure shows whether the cost
// grows faster than the size.
void BM_LoadAndOrder(benchmark::State &state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    const fs::path &path = GeneratedFiles::instance().withLines(lines);
    for (auto _ : state) {
        const WordList list = WordList::fromFile(path, germanCollation());
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(lines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAndOrder)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime() // the load works on several threads
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One printed lookup of a list (lumarko --print): the file read and split and
// one search with the base-form step (rules alone), by a pass over the
// unordered lines (second argument 0) or after ordering them (1).
void BM_LoadAndSearchOnce(benchmark::State &state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    const bool ordered = state.range(1) != 0;
    const fs::path &path = GeneratedFiles::instance().withLines(lines);
    static const char *const typed[] = {"Haus", "Häuser", "gemacht", "Zeitung", "aufgemacht", "xylo", "Apfel"};
    lumarko::EntrySearch search;
    std::size_t next = 0;
    const auto searchOnce = [&](const lumarko::SearchableList &list) {
        // As a printed lookup builds the index: only for a text that needs it.
        std::optional<lumarko::HeadwordIndex> headwords;
        const auto index = [&]() -> const lumarko::HeadwordIndex & {
            if (!headwords)
                headwords.emplace(list);
            return *headwords;
        };
        benchmark::DoNotOptimize(
                search.search(lumarko::Language::German, list, QString::fromUtf8(typed[next]), index));
        next = (next + 1) % std::size(typed);
    };
    for (auto _ : state) {
        if (ordered)
            searchOnce(WordList::fromFile(path, germanCollation()));
        else
            searchOnce(lumarko::UnorderedSearch::fromFile(path, germanCollation()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadAndSearchOnce)
    ->Args({35'000, 0})
    ->Args({35'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The collation's fixed costs: opening it, and building its primary coder,
// which only ordering needs.
void BM_OpenCollation(benchmark::State &state)
{
    const bool withCoder = state.range(0) != 0;
    for (auto _ : state) {
        const auto collation = Collation::forLocale("de_DE");
        if (withCoder)
            benchmark::DoNotOptimize(collation->primaryCoder());
    }
}
BENCHMARK(BM_OpenCollation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a user types: whole headwords, their beginnings, and misspellings
// (a letter dropped, doubled or two letters swapped), cut only at ASCII bytes
// so every key stays valid UTF-8.
std::vector<std::string> searchKeys(const WordList &list, std::size_t count)
{
    SeededRandom random(generatorSeed);
    std::vector<std::string> keys;
    keys.reserve(count);
    while (keys.size() < count) {
        const auto line = list.lineAt(
            static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(list.count()))));
        std::string key(line.substr(0, line.find(" ;")));
        if (key.empty()) {
            keys.push_back(std::move(key));
            continue;
        }
        const std::size_t at = random.below(key.size());
        const bool ascii = static_cast<unsigned char>(key[at]) < 0x80
                           && (at + 1 >= key.size() || static_cast<unsigned char>(key[at + 1]) < 0x80);
        switch (keys.size() % 5) {
        case 0:
        case 1:
            break;
        case 2:
            if (ascii)
                key.resize(at + 1);
            break;
        case 3:
            if (ascii)
                key.erase(at, 1);
            break;
        case 4:
            if (ascii && at + 1 < key.size())
                std::swap(key[at], key[at + 1]);
            else if (ascii)
                key.insert(at, 1, key[at]);
            break;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

void BM_Find(benchmark::State &state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    static std::map<std::size_t, std::unique_ptr<WordList>> lists;
    auto &list = lists[lines];
    if (!list) {
        list = std::make_unique<WordList>(WordList::fromFile(GeneratedFiles::instance().withLines(lines),
                                                             germanCollation()));
    }
    const std::vector<std::string> keys = searchKeys(*list, 4096);
    std::size_t next = 0;
    std::int32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->find(keys[next], index));
        benchmark::DoNotOptimize(index);
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
// 100k beside 1M shows how much of a lookup is waiting for memory.
BENCHMARK(BM_Find)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole search of the German list as the window makes it (EntrySearch):
// the typed text and, when it is no headword, its base forms looked up as
// headwords (German stems from the system's Hunspell dictionary when the
// second argument is 1), then the compound analysis, else the bisection for
// the typed text. Half the keys are common inflected forms, half are what
// searchKeys() makes: most of those are no headword and no form of one, the
// dearest case, which runs every step.
void BM_SearchWithBaseForms(benchmark::State &state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    const bool withHunspell = state.range(1) != 0;
    static std::map<std::size_t, std::unique_ptr<WordList>> lists;
    auto &list = lists[lines];
    if (!list) {
        list = std::make_unique<WordList>(WordList::fromFile(GeneratedFiles::instance().withLines(lines),
                                                             germanCollation()));
    }
    static const char *const inflected[] = {
        "Häuser", "Männern", "Bäume", "Städte", "Mütter", "Gärten", "Hunde", "Frauen", "Katzen",
        "Kindern", "kleinen", "schönste", "älter", "größte", "ältesten", "gemacht", "gearbeitet",
        "aufgemacht", "machte", "kaufst", "ging", "besser", "Fahrräder", "zurückgegeben"};
    const std::vector<std::string> typed = searchKeys(*list, 4096);
    std::vector<QString> keys;
    for (std::size_t i = 0; i < typed.size(); ++i)
        keys.push_back(QString::fromStdString(i % 2 == 0 ? std::string(inflected[(i / 2) % std::size(inflected)])
                                                         : typed[i]));

    lumarko::EntrySearch search(withHunspell ? lumarko::EntrySearch::Stems::SystemDictionaries
                                             : lumarko::EntrySearch::Stems::RulesOnly);
    // The index is built and the dictionary read before the timing, as the
    // window does both once.
    const lumarko::HeadwordIndex headwords(*list);
    const auto index = [&headwords]() -> const lumarko::HeadwordIndex & { return headwords; };
    search.search(lumarko::Language::German, *list, QStringLiteral("Häuser"), index);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.search(lumarko::Language::German, *list, keys[next], index));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchWithBaseForms)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole search as the window makes it for a headword typed as it stands:
// its own line found among those that differ in accents alone, then its base
// forms, which may be read two ways (einen: ein and einen). Headwords of a
// generated list of the shipped size, typed in the letter case they have.
void BM_SearchTypedHeadword(benchmark::State &state)
{
    const bool withHunspell = state.range(0) != 0;
    static const WordList list = WordList::fromFile(GeneratedFiles::instance().withLines(32'000), germanCollation());
    static const lumarko::HeadwordIndex index(list);
    std::vector<QString> keys;
    for (std::int32_t line = 0; line < list.count() && keys.size() < 4096; line += 7) {
        const std::string_view text = list.lineAt(line);
        keys.push_back(QString::fromUtf8(text.substr(0, text.find(" ;"))));
    }
    lumarko::EntrySearch search(withHunspell ? lumarko::EntrySearch::Stems::SystemDictionaries
                                             : lumarko::EntrySearch::Stems::RulesOnly);
    const auto headwords = [&]() -> const lumarko::HeadwordIndex & { return index; };
    // The dictionary is read before the timing, as the window reads it ahead.
    search.search(lumarko::Language::German, list, QStringLiteral("Häuser"), headwords);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.search(lumarko::Language::German, list, keys[next], headwords));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchTypedHeadword)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole search of the shipped Esperanto list as the window makes it, where
// the word-building analysis runs: the typed text is no headword and no base
// form of one, and the search reads it as roots and affixes and formats their
// entries (first argument 0: words that split), or finds no analysis and
// lands on the nearest entry (1: what searchKeys() makes of the list's
// headwords, misspelt or cut short; the headwords among them end before the
// analysis). The headword index is built before the timing, as the window
// builds it once, at the first such word.
void BM_SearchWithEsperantoParts(benchmark::State &state)
{
    const bool typed = state.range(0) != 0;
    static const WordList list = WordList::fromFile(LUMARKO_SHIPPED_ESPERANTO, germanCollation());
    static const lumarko::HeadwordIndex index(list);
    static const char *const derived[] = {
        "lernejestro", "relegada", "vulgarigado", "montopinto", "akvobotelo", "malsanulejestrino",
        "monta", "tempa", "nelegebligite", "kunvivigata", "telekomunikaĵa", "retrorigardante",
        "senkarnigas", "ĉirkaŭhakadojn", "dekkelktavoliĝajn", "sufokiĝadon"};
    const std::vector<std::string> keys = typed ? searchKeys(list, 4096)
                                                : std::vector<std::string>(std::begin(derived), std::end(derived));
    std::vector<QString> texts;
    for (const std::string &key : keys)
        texts.push_back(QString::fromStdString(key));
    lumarko::EntrySearch search;
    const auto headwords = [&]() -> const lumarko::HeadwordIndex & { return index; };
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.search(lumarko::Language::Esperanto, list, texts[next], headwords));
        next = (next + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchWithEsperantoParts)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A search whose text no list holds, neither as a headword nor as a form of
// one, so that the analysis of German compounds runs after those look-ups:
// on a list of the shipped size, generated lines and the lines of the
// compounds' parts. Keys that split (/0) and keys whose first parts are
// headwords but whose rest reads as none (/1), the dearest for the analysis:
// every rest after a first part is looked for among the base forms.
void BM_SearchWithCompound(benchmark::State &state)
{
    const bool withHunspell = state.range(0) != 0;
    const bool splits = state.range(1) == 0;
    static const std::unique_ptr<WordList> list = [] {
        std::ifstream in(GeneratedFiles::instance().withLines(32'000), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        text += "Arzt ;kuracisto\nBahnhof ;stacidomo\nFrau ;virino\nFutter ;furaĝo\nHaus ;domo\n"
                "Haustür ;dompordo\nHof ;korto\nHund ;hundo\nKind ;infano\nLampe ;lampo\n"
                "Schlüssel ;ŝlosilo\nschreiben ;skribi\nSchule ;lernejo\nStraße ;strato\nTag ;tago\n"
                "Tisch ;tablo\nTür ;pordo\nUhr ;horloĝo\nZeit ;tempo\nZimmer ;ĉambro\n";
        return std::make_unique<WordList>(WordList::fromText(text, germanCollation()));
    }();
    static const lumarko::HeadwordIndex headwords(*list);
    const auto index = [&]() -> const lumarko::HeadwordIndex & { return headwords; };
    lumarko::EntrySearch search(withHunspell ? lumarko::EntrySearch::Stems::SystemDictionaries
                                             : lumarko::EntrySearch::Stems::RulesOnly);
    const std::vector<QString> typed = splits ? std::vector<QString>{
        "Bahnhofsuhr", "Haustürschlüsseln", "Kinderzimmertür", "Straßenlampen", "Frauenarztes",
        "Tageszeiten", "Hundefutters", "Schreibtische", "Schulhöfe", "Hundezimmer"}
                                              : std::vector<QString>{
        "Bahnhofsquarx", "Haustürplimbe", "Kinderzimmerflobst", "Straßenlampkru", "Frauenarztwelp",
        "Tageszeitgrumf", "Hundefutterblix", "Schreibtischknerz", "Schulhofmarst", "Hundezimmerdrosk"};
    // Only keys that end as the benchmark says: the generated lines hold
    // random German words, which might hold one of them.
    const auto wanted = splits ? lumarko::EntrySearch::Match::Parts : lumarko::EntrySearch::Match::Nearest;
    std::vector<QString> keys;
    for (const QString &key : typed) {
        if (search.search(lumarko::Language::German, *list, key, index).match == wanted)
            keys.push_back(key);
    }
    if (keys.empty()) {
        state.SkipWithError("no key ends as wanted");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.search(lumarko::Language::German, *list, keys[next], index));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_SearchWithCompound)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The ordering alone, by each strategy, on the same decoded text: what the
// primary coder buys over the plain ordering by sort keys, at the size of the
// shipped lists (about 30,000 lines each) and at the large sizes it is for.
struct LoadedText
{
    lumarko::TextBuffer text;
    lumarko::LineSpans lines;
};

const LoadedText &loadedText(std::size_t lines)
{
    static std::map<std::size_t, LoadedText> texts;
    auto found = texts.find(lines);
    if (found == texts.end()) {
        LoadedText loaded;
        loaded.text = lumarko::decodeDictionaryText(
            lumarko::readWholeFile(GeneratedFiles::instance().withLines(lines)));
        loaded.lines = lumarko::splitLines(loaded.text);
        found = texts.emplace(lines, std::move(loaded)).first;
    }
    return found->second;
}

void BM_OrderBySortKeys(benchmark::State &state)
{
    const LoadedText &loaded = loadedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        lumarko::LineSpans lines = loaded.lines;
        lumarko::LineHeads heads;
        lumarko::orderBySortKeys(*germanCollation(), loaded.text, lines, heads);
        benchmark::DoNotOptimize(heads.data());
    }
}
BENCHMARK(BM_OrderBySortKeys)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OrderByPrimaryCodes(benchmark::State &state)
{
    const LoadedText &loaded = loadedText(static_cast<std::size_t>(state.range(0)));
    const lumarko::PrimaryCoder *coder = germanCollation()->primaryCoder();
    for (auto _ : state) {
        lumarko::LineSpans lines = loaded.lines;
        lumarko::LineHeads heads;
        if (!lumarko::orderByPrimaryCodes(*coder, *germanCollation(), loaded.text, lines, heads))
            state.SkipWithError("the coder declined the text");
        benchmark::DoNotOptimize(heads.data());
    }
}
BENCHMARK(BM_OrderByPrimaryCodes)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first step of the primary-code ordering, with and without the bucket
// pass; the rows are coded once, outside the timing.
lumarko::CodedRows codedRows(std::size_t count)
{
    const LoadedText &loaded = loadedText(count);
    const lumarko::PrimaryCoder &coder = *germanCollation()->primaryCoder();
    lumarko::CodedRows rows;
    for (std::size_t i = 0; i < loaded.lines.size(); ++i) {
        const auto row = lumarko::codedRow(coder, lumarko::lineText(loaded.text, loaded.lines[i]),
                                           static_cast<std::uint32_t>(i));
        if (row.head != lumarko::PrimaryCoder::notCodable)
            rows.push_back(row);
    }
    return rows;
}

void BM_SortRowsWithBuckets(benchmark::State &state)
{
    const lumarko::CodedRows coded = codedRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        lumarko::CodedRows rows = coded;
        lumarko::sortByHeadAndChunk(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_SortRowsWithBuckets)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SortRowsPlain(benchmark::State &state)
{
    const lumarko::CodedRows coded = codedRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        lumarko::CodedRows rows = coded;
        lumarko::parallelSort(rows, lumarko::workerCount(rows.size()), lumarko::headAndChunkLess);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_SortRowsPlain)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);


} // namespace

BENCHMARK_MAIN();
