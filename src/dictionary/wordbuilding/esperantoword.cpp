#include <dictionary/wordbuilding/esperantoword.h>

#include <dictionary/inflection/headword.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/wordbuilding/esperantoaffixes.h>
#include <dictionary/wordbuilding/headwordindex.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumarko {

namespace {

using esperanto::Affix;

// The bounds of the work. A root comes from a headword of at most this many
// letters and its ending; a word of more parts than this is no word a learner
// meets, and explaining it would more likely be wrong than right. So a text
// longer than the longest analysis is none, and an analysis tries a bounded
// number of parts at each letter: the work grows with the length of the text
// and no faster.
constexpr std::size_t kMaxRootLetters = 20;
constexpr int kMaxParts = 6;
// A root of fewer letters, such as the "ir" of iri, matches by chance in too
// many words (plurformo is no pli + uro + formo, armena no armo + ena): two
// letters are read only as a known affix or particle.
constexpr std::size_t kMinRootLetters = 3;
// The longest of the list's own prefixes that the analysis looks for (kvekto-).
constexpr std::size_t kMaxListPrefixLetters = 6;

// The vowels that end a headword: the root's word class.
constexpr std::string_view kVowels = "oaie";

// The grammatical endings: the word class with plural and accusative (and the
// noun's -o elided, as verse writes it: "lernejestr'"), and the verb's tenses
// and moods.
constexpr std::array<std::string_view, 12> kClassEndings{"o",  "a",  "e",   "i",   "oj", "aj",
                                                        "on", "an", "en", "ojn", "ajn", "'"};
constexpr std::array<std::string_view, 5> kVerbEndings{"as", "is", "os", "us", "u"};
constexpr std::size_t kMaxEndingLetters = 3;

bool isClassEnding(std::string_view text)
{
    return std::find(kClassEndings.begin(), kClassEndings.end(), text) != kClassEndings.end();
}

// The vowel of a word-class ending; the elided one stands for -o.
char classVowel(std::string_view ending)
{
    return ending == "'" ? 'o' : ending.front();
}

bool isEnding(std::string_view text)
{
    return isClassEnding(text) || std::find(kVerbEndings.begin(), kVerbEndings.end(), text) != kVerbEndings.end();
}

// The letters of the Esperanto alphabet, in lower case; q, w, x and y come
// only in foreign words.
bool isEsperantoLetter(std::string_view letter)
{
    static constexpr std::array<std::string_view, 6> kAccented{"ĉ", "ĝ", "ĥ", "ĵ", "ŝ", "ŭ"};
    if (letter.size() == 1)
        return letter[0] >= 'a' && letter[0] <= 'z';
    return std::find(kAccented.begin(), kAccented.end(), letter) != kAccented.end();
}

bool isForeignLetter(std::string_view letter)
{
    return letter == "q" || letter == "w" || letter == "x" || letter == "y";
}

int vowelBit(char vowel)
{
    const std::size_t at = kVowels.find(vowel);
    return at == std::string_view::npos ? 0 : 1 << at;
}

// What stands before a place in the word, which decides what may follow:
// a suffix only after a root, a particle or another suffix; a participle only
// after a verb; a root after anything.
enum class Before : std::uint8_t { Start, Prefix, Particle, Numeral, Root, VerbRoot, Suffix, VerbSuffix, Link };
constexpr std::size_t kBeforeCount = 9;

bool takesSuffix(Before before, Affix::After after)
{
    switch (after) {
    case Affix::After::Verb:
        return before == Before::VerbRoot || before == Before::VerbSuffix;
    case Affix::After::Numeral:
        return before == Before::Numeral;
    case Affix::After::Any:
    case Affix::After::VerbMostly:
        break;
    }
    return before == Before::Root || before == Before::VerbRoot || before == Before::Suffix
           || before == Before::VerbSuffix || before == Before::Particle || before == Before::Numeral;
}

bool takesEnding(Before before)
{
    return takesSuffix(before, Affix::After::Any);
}

bool beginsWord(Before before)
{
    return before == Before::Start || before == Before::Prefix;
}

// Better analyses have fewer roots (words of their own, particles too):
// danci + -ig- + -ant- before danci + ganto; then fewer affixes: lernejo +
// -estr- before lerni + -ej- + -estr-; then longer parts, by the sum of their
// squared lengths, which grows when a part takes letters from a shorter one:
// sur + fadeno + -iĝ- before surfi + -ad- + eniĝi; then the longer part
// first (see Analysis::longerFirst). Between as many roots and affixes, one
// that strains an affix (-ad- after no verb) loses.
struct Score
{
    int roots = 0;
    int affixes = 0;
    int squares = 0;
    int strained = 0;

    int parts() const { return roots + affixes; }
    bool operator==(const Score &) const = default;
    bool betterThan(const Score &other) const
    {
        if (roots != other.roots)
            return roots < other.roots;
        if (affixes != other.affixes)
            return affixes < other.affixes;
        if (strained != other.strained)
            return strained < other.strained;
        return squares > other.squares;
    }
};

int squared(std::size_t letters)
{
    return static_cast<int>(letters * letters);
}

// One part of the word as the analysis found it, from letter begin to end.
struct Piece
{
    // An affix of the table, or a prefix that only the list holds (tele-).
    enum class Kind : std::uint8_t { Ending, Root, Affix, ListPrefix };
    Kind kind = Kind::Ending;
    std::size_t begin = 0;
    std::size_t end = 0;
    const Affix *affix = nullptr;
    // A linking vowel follows the root (akvobotelo).
    bool linked = false;
};

// The best analysis of the rest of the word from a letter on, given what
// stands before it.
struct Cell
{
    bool found = false;
    Score score;
    Piece piece;
    Before next = Before::Start;
};

class Analysis
{
public:
    Analysis(std::string folded, std::vector<std::size_t> offsets, bool strict, bool name,
             const HeadwordIndex &headwords)
        : m_word(std::move(folded))
        , m_offsets(std::move(offsets))
        , m_letters(m_offsets.size() - 1)
        , m_strict(strict)
        , m_name(name)
        , m_headwords(headwords)
        , m_cells((m_letters + 1) * kBeforeCount)
        , m_rootVowels(m_letters * (kMaxRootLetters + 1), -1)
        , m_affixEntries(esperanto::affixes().size())
    {}

    WordParts parts();

private:
    std::string_view letters(std::size_t begin, std::size_t end) const
    {
        return std::string_view(m_word).substr(m_offsets[begin], m_offsets[end] - m_offsets[begin]);
    }
    char letterAt(std::size_t at) const { return at < m_letters ? m_word[m_offsets[at]] : '\0'; }

    Cell &cell(std::size_t at, Before before) { return m_cells[at * kBeforeCount + std::size_t(before)]; }
    // The cell of what follows the part a cell begins with.
    Cell &rest(const Cell &from) { return cell(from.piece.end + (from.piece.linked ? 1 : 0), from.next); }
    void consider(Cell &target, const Score &rest, const Score &part, const Piece &piece, Before next);
    bool longerFirst(const Cell &a, const Cell &b);
    void fill(std::size_t at, Before before);
    void addRoots(std::size_t at, Before before, Cell &target);
    void findAffixes(std::size_t at);
    bool affixEndsAt(std::size_t end, bool suffixesOnly) const;
    void addAffixes(std::size_t at, Before before, Cell &target);
    void addListPrefixes(std::size_t at, Cell &target);

    int rootVowels(std::size_t begin, std::size_t end);
    std::string rootHeadword(std::size_t begin, std::size_t end, char vowel) const;
    const std::string &affixEntry(const Affix &affix);
    char rootVowel(const Piece &root, const Piece &next);
    WordPart partOf(const Piece &piece, const Piece &next);

    std::string m_word;
    std::vector<std::size_t> m_offsets;
    std::size_t m_letters;
    bool m_strict;
    bool m_name;
    const HeadwordIndex &m_headwords;
    std::vector<Cell> m_cells;
    // For each root, the vowels that make it a headword (vowelBit), -1 while unknown.
    std::vector<std::int8_t> m_rootVowels;
    std::vector<std::optional<std::string>> m_affixEntries;
    // The affixes that begin at the letter being filled, and where each ends.
    struct AffixHere
    {
        const Affix *affix;
        std::size_t end;
    };
    std::vector<AffixHere> m_affixesHere;
    // Where the ending of the analysis found begins.
    std::size_t m_endingBegin = 0;
};

void Analysis::consider(Cell &target, const Score &rest, const Score &part, const Piece &piece, Before next)
{
    const Score score{rest.roots + part.roots, rest.affixes + part.affixes, rest.squares + part.squares,
                      rest.strained + part.strained};
    const Cell candidate{true, score, piece, next};
    if (!target.found || candidate.score.betterThan(target.score)
        || (candidate.score == target.score && longerFirst(candidate, target)))
        target = candidate;
}

// Whether the analysis a has the longer part at the first place where the
// two differ: eks- + reĝo + -ig- before eks- + re- + ĝigo.
bool Analysis::longerFirst(const Cell &a, const Cell &b)
{
    const Cell *left = &a;
    const Cell *right = &b;
    while (left->piece.end == right->piece.end) {
        if (left->piece.kind == Piece::Kind::Ending || right->piece.kind == Piece::Kind::Ending)
            return false;
        left = &rest(*left);
        right = &rest(*right);
    }
    return left->piece.end > right->piece.end;
}

int Analysis::rootVowels(std::size_t begin, std::size_t end)
{
    std::int8_t &known = m_rootVowels[begin * (kMaxRootLetters + 1) + (end - begin)];
    if (known < 0) {
        known = 0;
        std::string candidate(letters(begin, end));
        candidate.push_back('o');
        for (const char vowel : kVowels) {
            candidate.back() = vowel;
            const std::vector<std::string_view> &lines = m_headwords.linesOf(candidate);
            // A name's analysis starts from a name: Parizano from Parizo.
            const bool fits = m_name && begin == 0 ? std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
                return letters::startsWithCapital(headwordOf(line));
            })
                                                   : !lines.empty();
            if (fits)
                known = static_cast<std::int8_t>(known | vowelBit(vowel));
        }
    }
    return known;
}

std::string Analysis::rootHeadword(std::size_t begin, std::size_t end, char vowel) const
{
    std::string word(letters(begin, end));
    word.push_back(vowel);
    const std::vector<std::string_view> &lines = m_headwords.linesOf(word);
    return lines.empty() ? word : std::string(headwordOf(lines.front()));
}

// The entry that explains an affix: the list's own (-ej-, re-), else the word
// made of it (estro for -estr-, ne for ne-), else none.
const std::string &Analysis::affixEntry(const Affix &affix)
{
    std::optional<std::string> &entry = m_affixEntries[std::size_t(&affix - esperanto::affixes().data())];
    if (!entry) {
        const std::string text(affix.text);
        std::vector<std::string> candidates;
        if (affix.kind == Affix::Kind::Suffix) {
            candidates.push_back('-' + text + '-');
            for (const char vowel : kVowels)
                candidates.push_back(text + vowel);
        } else {
            candidates.push_back(text + '-');
            candidates.push_back(text);
        }
        entry.emplace();
        for (const std::string &candidate : candidates) {
            if (const auto &lines = m_headwords.linesOf(candidate); !lines.empty()) {
                entry = std::string(headwordOf(lines.front()));
                break;
            }
        }
    }
    return *entry;
}

void Analysis::addRoots(std::size_t at, Before before, Cell &target)
{
    // A name is explained by one root, its own.
    if (m_name && before != Before::Start)
        return;
    const bool afterRoot = !beginsWord(before) && before != Before::Particle && before != Before::Numeral;
    // A root leaves at least one letter for the ending.
    for (std::size_t end = at + kMinRootLetters; end < m_letters && end - at <= kMaxRootLetters; ++end) {
        const Cell &asRoot = cell(end, Before::Root);
        const Cell &asVerbRoot = cell(end, Before::VerbRoot);
        const char following = letterAt(end);
        const Cell *linked = vowelBit(following) != 0 ? &cell(end + 1, Before::Link) : nullptr;
        // Headwords are looked up only where the rest of the word has an analysis.
        if (!asRoot.found && !asVerbRoot.found && !(linked && linked->found))
            continue;
        // After a root, the letters of a suffix are that suffix, whatever
        // headword they also make (inta, endi): the suffix explains the word.
        if (afterRoot && affixEndsAt(end, true))
            continue;
        const int vowels = rootVowels(at, end);
        if (vowels == 0)
            continue;
        const Score part{1, 0, squared(end - at)};
        const bool verb = (vowels & vowelBit('i')) != 0;
        if (const Cell &rest = verb ? asVerbRoot : asRoot; rest.found)
            consider(target, rest.score, part, {Piece::Kind::Root, at, end}, verb ? Before::VerbRoot : Before::Root);
        // A linking vowel: o after any root (lernolibro), another vowel only
        // where it makes a headword of the root (duaranga).
        if (linked && linked->found && (following == 'o' || (vowels & vowelBit(following)) != 0))
            consider(target, linked->score, part, {Piece::Kind::Root, at, end, nullptr, true}, Before::Link);
    }
}

void Analysis::findAffixes(std::size_t at)
{
    m_affixesHere.clear();
    const std::string_view rest = std::string_view(m_word).substr(m_offsets[at]);
    for (const Affix &affix : esperanto::affixes()) {
        // An affix leaves at least one letter for the ending.
        if (rest.size() > affix.text.size() && rest.starts_with(affix.text))
            m_affixesHere.push_back({&affix, at + letters::count(affix.text)});
    }
}

bool Analysis::affixEndsAt(std::size_t end, bool suffixesOnly) const
{
    return std::any_of(m_affixesHere.begin(), m_affixesHere.end(), [=](const AffixHere &here) {
        return here.end == end && (!suffixesOnly || here.affix->kind == Affix::Kind::Suffix);
    });
}

void Analysis::addAffixes(std::size_t at, Before before, Cell &target)
{
    for (const auto &[found, end] : m_affixesHere) {
        const Affix &affix = *found;
        Before next = Before::Prefix;
        switch (affix.kind) {
        case Affix::Kind::Prefix:
            if (!beginsWord(before))
                continue;
            break;
        case Affix::Kind::Particle:
        case Affix::Kind::Numeral:
            if (!beginsWord(before) && before != Before::Particle && before != Before::Numeral)
                continue;
            next = affix.kind == Affix::Kind::Numeral ? Before::Numeral : Before::Particle;
            break;
        case Affix::Kind::Suffix:
            if (!takesSuffix(before, affix.after))
                continue;
            next = affix.makesVerb ? Before::VerbSuffix : Before::Suffix;
            break;
        }
        if (m_strict && affixEntry(affix).empty())
            continue;
        const bool word = affix.kind == Affix::Kind::Particle || affix.kind == Affix::Kind::Numeral;
        const bool strained = affix.after == Affix::After::VerbMostly && before != Before::VerbRoot
                              && before != Before::VerbSuffix;
        const Score part{word ? 1 : 0, word ? 0 : 1, squared(end - at), strained ? 1 : 0};
        if (const Cell &following = cell(end, next); following.found)
            consider(target, following.score, part, {Piece::Kind::Affix, at, end, &affix}, next);
        if (affix.kind == Affix::Kind::Suffix && letterAt(end) == 'o') {
            if (const Cell &linked = cell(end + 1, Before::Link); linked.found)
                consider(target, linked.score, part, {Piece::Kind::Affix, at, end, &affix, true}, Before::Link);
        }
    }
}

// The list's own prefixes besides the official ones, at the start of the
// word: tele-, mikro-, vic- (vicprezidanto is no vico + prezidanto). Inside
// the word they are too short to be told from chance (disatomendo is no
// dis- + ato- + mendo).
void Analysis::addListPrefixes(std::size_t at, Cell &target)
{
    std::string candidate;
    for (std::size_t end = at + 2; end < m_letters && end - at <= kMaxListPrefixLetters; ++end) {
        const Cell &following = cell(end, Before::Prefix);
        if (!following.found || affixEndsAt(end, false))
            continue;
        candidate.assign(letters(at, end));
        candidate.push_back('-');
        if (m_headwords.contains(candidate))
            consider(target, following.score, {0, 1, squared(end - at)}, {Piece::Kind::ListPrefix, at, end}, Before::Prefix);
    }
}

void Analysis::fill(std::size_t at, Before before)
{
    Cell &target = cell(at, before);
    if (takesEnding(before) && isEnding(letters(at, m_letters)))
        target = {true, {}, {Piece::Kind::Ending, at, m_letters}, before};
    // A name's analysis begins with its root.
    if (before != Before::Link && !(m_name && before == Before::Start))
        addAffixes(at, before, target);
    if (before == Before::Start && !m_name)
        addListPrefixes(at, target);
    addRoots(at, before, target);
}

// Which of a root's headwords the heading shows: the one the word itself
// writes (a linking vowel, the ending), else the one the next suffix is most
// often made from (legi before lego for legado), else a noun's.
char Analysis::rootVowel(const Piece &root, const Piece &next)
{
    const int vowels = rootVowels(root.begin, root.end);
    const std::string_view ending = letters(m_endingBegin, m_letters);
    const char wordVowel = isClassEnding(ending) ? classVowel(ending) : 'i';
    std::string order;
    if (root.linked)
        order = letterAt(root.end);
    else if (next.kind == Piece::Kind::Affix && next.affix->kind == Affix::Kind::Suffix)
        order = next.affix->rootEndings;
    else if (next.kind == Piece::Kind::Ending)
        order = wordVowel;
    order += kVowels;
    for (char vowel : order) {
        if (vowel == '*')
            vowel = wordVowel;
        if ((vowels & vowelBit(vowel)) != 0)
            return vowel;
    }
    return 'o';
}

WordPart Analysis::partOf(const Piece &piece, const Piece &next)
{
    if (piece.kind == Piece::Kind::Root) {
        const std::string headword = rootHeadword(piece.begin, piece.end, rootVowel(piece, next));
        return {headword, headword};
    }
    if (piece.kind == Piece::Kind::ListPrefix) {
        std::string prefix(letters(piece.begin, piece.end));
        prefix.push_back('-');
        const std::string headword(headwordOf(m_headwords.linesOf(prefix).front()));
        return {headword, headword};
    }
    const Affix &affix = *piece.affix;
    const std::string &entry = affixEntry(affix);
    const std::string text(affix.text);
    switch (affix.kind) {
    case Affix::Kind::Prefix:
        return {text + '-', entry};
    case Affix::Kind::Particle:
    case Affix::Kind::Numeral:
        return {entry.empty() ? text : entry, entry};
    case Affix::Kind::Suffix:
        break;
    }
    return {'-' + text + '-', entry};
}

// How the heading writes the parts, so that a learner reads the word's
// structure and finds each part in the list: a root as the headword whose
// entry follows (lernejo, legi, monto); an affix with a hyphen where it
// joins (mal-, re-, -estr-, -ad-); a particle as the list writes it (for,
// el-); and the word's ending where no part before it shows it:
//     lernejestro: lernejo + -estr- + -o
//     relegada: re- + legi + -ad- + -a
//     montopintoj: monto + pinto + -j
//     monta: monto + -a
// The ending has no entry: the views keep to the parts that carry the
// word's sense.
WordParts Analysis::parts()
{
    for (std::size_t at = m_letters + 1; at-- > 0;) {
        findAffixes(at);
        // Only the start stands before the first letter.
        for (std::size_t before = 0; before < (at == 0 ? 1 : kBeforeCount); ++before)
            fill(at, Before(before));
    }
    const Cell &whole = cell(0, Before::Start);
    if (!whole.found || whole.score.parts() > kMaxParts)
        return {};
    std::vector<Piece> pieces;
    for (const Cell *at = &whole;; at = &rest(*at)) {
        pieces.push_back(at->piece);
        if (at->piece.kind == Piece::Kind::Ending)
            break;
    }
    m_endingBegin = pieces.back().begin;
    WordParts result;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        result.push_back(partOf(pieces[i], pieces[i + 1]));
    const Piece &last = pieces[pieces.size() - 2];
    std::string ending(letters(m_endingBegin, m_letters));
    if (last.kind == Piece::Kind::Root && isClassEnding(ending) && result.back().shown.ends_with(classVowel(ending)))
        ending.erase(0, 1);
    if (!ending.empty())
        result.push_back({'-' + ending, {}});
    return result;
}

} // namespace

WordParts esperantoWordParts(std::string_view word, const HeadwordIndex &headwords)
{
    if (word.empty() || headwords.contains(word))
        return {};
    std::string folded = letters::folded(word);
    std::vector<std::size_t> offsets;
    bool foreign = false;
    for (std::size_t at = 0; at < folded.size();) {
        const std::string_view letter = letters::first(std::string_view(folded).substr(at));
        const bool elision = letter == "'" && at + 1 == folded.size();
        if (!isEsperantoLetter(letter) && !elision)
            return {};
        foreign = foreign || isForeignLetter(letter);
        offsets.push_back(at);
        at += letter.size();
    }
    if (offsets.size() > kMaxParts * kMaxRootLetters + kMaxEndingLetters)
        return {};
    offsets.push_back(folded.size());
    // A name or a foreign word is explained only by parts with entries of
    // their own, a name by a name first.
    const bool name = letters::startsWithCapital(word);
    return Analysis(std::move(folded), std::move(offsets), name || foreign, name, headwords).parts();
}

} // namespace lumarko
