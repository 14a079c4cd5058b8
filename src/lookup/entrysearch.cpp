#include <lookup/entrysearch.h>

#include <lookup/firstline.h>

#include <dictionary/entrytext.h>
#include <dictionary/inflection/esperantobaseforms.h>
#include <dictionary/inflection/germanbaseforms.h>
#include <dictionary/inflection/headword.h>
#include <dictionary/inflection/hunspellstemmer.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/searchablelist.h>
#include <dictionary/wordbuilding/esperantoword.h>
#include <dictionary/wordbuilding/germancompound.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/xsystem.h>

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <utility>

namespace lumarko {

namespace {

using Result = EntrySearch::Result;
using Match = EntrySearch::Match;

QString shownAs(std::string_view line, std::string_view spelling)
{
    return QString::fromStdString(formatEntryAs(line, spelling));
}

bool sameCase(std::string_view word, std::string_view typed)
{
    return letters::startsWithCapital(word) == letters::startsWithCapital(typed);
}

// Whether one of the line's spellings has the letter case typed (Weg in
// "weg ;foren; Weg: vojo").
bool readsInCaseOf(std::string_view line, std::string_view typed)
{
    const std::vector<std::string_view> spellings = spellingsOf(line);
    return std::any_of(spellings.begin(), spellings.end(),
                       [typed](std::string_view spelling) { return sameCase(spelling, typed); });
}

// The spelling in which a line holds a word found by its letters alone: the
// word's own where the line spells it so, else the headword's (the rules
// write a form in the case typed, "äpfel" to "apfel", which says nothing of
// the headword Apfel's case).
std::string_view spellingIn(std::string_view line, std::string_view word)
{
    const std::vector<std::string_view> spellings = spellingsOf(line);
    return std::find(spellings.begin(), spellings.end(), word) != spellings.end() ? word : headwordOf(line);
}

// A base form that is a headword: the form, its line and the line's text.
struct Reading
{
    std::string form;
    std::int32_t line;
    std::string text;
};

Result nearest(const SearchableList &list, std::string_view key)
{
    const std::int32_t line = list.landingLine(key);
    return {line, {{}, {QString::fromStdString(formatEntry(list.lineAt(line)))}}, Match::Nearest};
}

// The heading names the parts as the analysis writes them; each part with an
// entry shows it once, in the spelling the analysis gives.
Result partsOf(const SearchableList &list, std::string_view key, const WordParts &parts,
               const HeadwordIndex &headwords)
{
    QStringList names;
    QStringList entries;
    for (const WordPart &part : parts) {
        names << QString::fromStdString(part.shown);
        const std::vector<std::string_view> &lines = headwords.linesOf(part.headword);
        if (lines.empty())
            continue;
        const auto spelt = std::find_if(lines.begin(), lines.end(), [&part](std::string_view line) {
            return headwordOf(line) == part.headword;
        });
        const QString entry = shownAs(spelt != lines.end() ? *spelt : lines.front(), part.headword);
        if (!entries.contains(entry))
            entries << entry;
    }
    const QString heading = QString::fromStdString(tildeToStar(key)) + QStringLiteral(": ")
                            + names.join(QStringLiteral(" + "));
    return {list.landingLine(key), {heading, entries}, Match::Parts};
}

} // namespace

EntrySearch::EntrySearch(std::vector<std::filesystem::path> hunspellFolders)
    : m_baseForms(std::move(hunspellFolders))
{}

// The program's folder as the application object has it: the console and the
// window both make one before they search.
EntrySearch::EntrySearch(Stems stems)
    : EntrySearch(stems == Stems::SystemDictionaries
                          ? hunspellFolders(QCoreApplication::applicationDirPath().toStdU16String())
                          : std::vector<std::filesystem::path>{})
{}

Result EntrySearch::search(Language language, const SearchableList &list, const QString &text,
                           const Headwords &headwords)
{
    if (list.count() == 0)
        return {};
    const QByteArray typed = firstLine(text).toUtf8();
    const std::string key = starToTilde(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    if (key.empty())
        return {0, {{}, {QString::fromStdString(formatEntry(list.lineAt(0)))}}, Match::Empty};
    if (language == Language::German)
        return searchGerman(list, key, headwords);
    return searchEsperanto(list, lettersFromXSystem(key), headwords);
}

Result EntrySearch::searchGerman(const SearchableList &list, const std::string &key, const Headwords &headwords)
{
    // A list read in file order answers only near its last search: each line
    // is read right after the search that found it.
    const std::optional<std::int32_t> own = findHeadword(list, key);
    const std::string ownLine = own ? std::string(list.lineAt(*own)) : std::string();
    const std::vector<std::string> closedClass = germanClosedClassBaseForms(key);
    const auto isClosedClass = [&closedClass](const std::string &form) {
        return std::find(closedClass.begin(), closedClass.end(), form) != closedClass.end();
    };
    // The first base form that is a headword of another line; and where that
    // one is a closed-class reading in another letter case than typed, the
    // first in the case typed, shown after it (Waren: sein, then Ware).
    std::optional<Reading> base;
    std::optional<Reading> inCaseTyped;
    // A headword in the case typed can only read as a closed-class form
    // besides: the other base forms, Hunspell's stems above all, are not asked.
    const bool ownInCase = own && readsInCaseOf(ownLine, key);
    const std::vector<std::string> forms = ownInCase ? closedClass : m_baseForms.germanBaseForms(key);
    for (const std::string &form : forms) {
        const auto line = findHeadword(list, form);
        if (!line || line == own)
            continue;
        Reading reading{form, *line, std::string(list.lineAt(*line))};
        const bool caseTyped = sameCase(spellingIn(reading.text, reading.form), key);
        if (!base) {
            const bool closed = isClosedClass(reading.form);
            base = std::move(reading);
            if (own || !closed || caseTyped)
                break;
        } else if (caseTyped && !isClosedClass(reading.form)) {
            inCaseTyped = std::move(reading);
            break;
        }
    }
    if (own) {
        Result result{*own, {{}, {shownAs(ownLine, key)}}, Match::Headword};
        if (!base)
            return result;
        // A headword that is also a form of another word shows both where the
        // form's reading may be the one meant: a closed-class word (einen: ein
        // and einen), or a word in the case typed where the headword is in
        // another (Tagen: Tag and tagen). The case typed goes first, and
        // between two in one case the closed-class reading.
        const bool closed = isClosedClass(base->form);
        const bool baseInCase = sameCase(spellingIn(base->text, base->form), key);
        if (!closed && !(baseInCase && !ownInCase))
            return result;
        const QString baseEntry = shownAs(base->text, base->form);
        if (baseInCase != ownInCase ? baseInCase : closed) {
            result.line = base->line;
            result.shown.entries.prepend(baseEntry);
        } else {
            result.shown.entries.append(baseEntry);
        }
        return result;
    }
    if (base) {
        Result result{base->line, {{}, {shownAs(base->text, base->form)}}, Match::BaseForm};
        // The closed-class reading stays first, as a capital may only begin
        // a sentence (Alle: alles, then the rules' All).
        if (inCaseTyped)
            result.shown.entries.append(shownAs(inCaseTyped->text, inCaseTyped->form));
        return result;
    }
    const HeadwordIndex &index = headwords();
    const WordParts parts = germanCompoundParts(
            key, index, [this](std::string_view word) { return m_baseForms.germanBaseForms(word); },
            [this](std::string_view word) { return m_baseForms.germanStems(word); });
    if (!parts.empty())
        return partsOf(list, key, parts, index);
    return nearest(list, key);
}

Result EntrySearch::searchEsperanto(const SearchableList &list, const std::string &key, const Headwords &headwords)
{
    if (const auto own = findHeadword(list, key))
        return {*own, {{}, {shownAs(list.lineAt(*own), key)}}, Match::Headword};
    for (const std::string &form : esperantoBaseForms(key)) {
        if (const auto line = findHeadword(list, form))
            return {*line, {{}, {shownAs(list.lineAt(*line), form)}}, Match::BaseForm};
    }
    const HeadwordIndex &index = headwords();
    const WordParts parts = esperantoWordParts(key, index);
    if (!parts.empty())
        return partsOf(list, key, parts, index);
    return nearest(list, key);
}

} // namespace lumarko
