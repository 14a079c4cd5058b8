#include "dictionarybuilder.h"

#include "texttidy.h"

#include <dictionary/inflection/germanbaseforms.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace lumarko::revo {

namespace {

// What a sense renders to, and whether it holds a numbered list, after which
// a further translation needs a semicolon to stay apart from the last sense.
struct Rendered
{
    QString text;
    bool numbered = false;
    // Translations shown in the text, those of nested senses included; esperantoLines() sums them
    // into its pair total.
    int count = 0;
};

// Ends in a space when there are labels, so callers put the word straight behind it: the labels a
// and b give "(a, b) ", none give an empty string.
QString labelPrefix(const QStringList &labels)
{
    return labels.isEmpty() ? QString() : u'(' + labels.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

// Keeps the order in which labels were first met, so the label of an outer node stays in front of
// those added from further in.
void addLabels(QStringList &labels, const QStringList &more)
{
    for (const QString &label : more) {
        if (!labels.contains(label))
            labels.append(label);
    }
}

bool hasGerman(const SenseNode &node)
{
    return node.translationCount() > 0;
}

// Whether the subdivisions of a node are shown with their marks: when more
// than one has German, or one stands beside translations of the whole.
bool marksSubdivisions(const SenseNode &node)
{
    // Rendering and ranking both rely on this test, so that a sense printed without a mark is not
    // ranked as a subdivision. German only in sense 2 gives false while the whole has no
    // translation, and true once it has one.
    const auto withGerman = std::count_if(node.children.cbegin(), node.children.cend(), hasGerman);
    return withGerman > 1 || (withGerman == 1 && !node.translations.isEmpty());
}

// Expects numbers from 1: with u'A', 1 gives A and 26 gives Z, while 27 has no letter left and
// comes out as "27".
QString letter(int number, char16_t first)
{
    return number <= 26 ? QString(QChar(char16_t(first + number - 1))) : QString::number(number);
}

// The source's own marks: subderivations A), senses 1., subsenses a).
QString senseMark(const SenseNode &node)
{
    switch (node.kind) {
    case SenseNode::Kind::Subderivation:
        return letter(node.number, u'A') + u')';
    case SenseNode::Kind::Sense:
        return QString::number(node.number) + u'.';
    case SenseNode::Kind::Subsense:
        return letter(node.number, u'a') + u')';
    case SenseNode::Kind::Whole:
        break;
    }
    return {};
}

QString romanNumeral(int number)
{
    // Must stay in falling order with the subtractive pairs among the values, as the loop takes
    // the largest value that still fits: 14 takes 10 and then 4, giving XIV. Without the entry for
    // 4 it would be XIIII.
    static const std::pair<int, const char *> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    QString result;
    for (const auto &[value, numeral] : numerals) {
        for (; number >= value; number -= value)
            result += QLatin1String(numeral);
    }
    return result;
}

// A sense with what stands in it, each translation once: a repeat in another
// sense is a translation of that sense too.
Rendered render(const SenseNode &node)
{
    QStringList own;
    QSet<QString> seen;
    for (const Translation &translation : node.translations) {
        // Letter case is ignored in the comparison, but the first spelling met is the one printed,
        // with its own labels; the labels of a later repeat in the same node are dropped.
        const QString key = translation.text.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            own.append(labelPrefix(translation.labels) + translation.text);
        }
    }
    // Subdivisions without German are left out, yet the others keep the number from the source, so
    // a list may run 1., 3.
    QList<const SenseNode *> subdivisions;
    for (const SenseNode &child : node.children) {
        if (hasGerman(child))
            subdivisions.append(&child);
    }
    Rendered rest;
    if (marksSubdivisions(node)) {
        QStringList parts;
        for (const SenseNode *child : std::as_const(subdivisions)) {
            const Rendered part = render(*child);
            parts.append(senseMark(*child) + u' ' + part.text);
            rest.count += part.count;
        }
        rest.text = parts.join(u' ');
        rest.numbered = true;
    } else if (!subdivisions.isEmpty()) {
        // The only subdivision with German stands for the whole and gets no mark. Its numbered
        // flag is passed up too, since it may hold a numbered list itself.
        rest = render(*subdivisions.first());
    }
    // With Haus and Heim on the node and one translation in each of two senses, the text becomes
    // "Haus, Heim; 1. Bau 2. Hof" and the count is 2 + 2 = 4.
    Rendered result{own.join(QStringLiteral(", ")), rest.numbered, static_cast<int>(own.size()) + rest.count};
    if (result.text.isEmpty())
        result.text = rest.text;
    else if (!rest.text.isEmpty())
        result.text += (rest.numbered ? QStringLiteral("; ") : QStringLiteral(", ")) + rest.text;
    // Comes last because the labels of a node hold for everything in it, the nested senses
    // included.
    result.text.prepend(labelPrefix(node.labels));
    return result;
}

// How often each German headword is given in the node and all below it.
void countGerman(const SenseNode &node, QHash<QString, int> &counts)
{
    for (const Translation &translation : node.translations) {
        for (const GermanIndex &index : translation.index)
            ++counts[index.headword];
    }
    for (const SenseNode &child : node.children)
        countGerman(child, counts);
}

// Folds the case, so that sources differing only in capitals count as repeats in
// distinctSources().
void collectTexts(const SenseNode &node, QSet<QString> &texts)
{
    for (const Translation &translation : node.translations)
        texts.insert(translation.text.toCaseFolded());
    for (const SenseNode &child : node.children)
        collectTexts(child, texts);
}

void collectTranslations(const SenseNode &node, QList<Translation> &translations)
{
    translations += node.translations;
    for (const SenseNode &child : node.children)
        collectTranslations(child, translations);
}

QSet<QString> textsOf(const SenseNode &node)
{
    QSet<QString> texts;
    collectTexts(node, texts);
    return texts;
}

// The separate entries of one headword. The phrases that examples mark are
// one word, and the same word as a derivation of that name where there is
// one; a source that only repeats what the others give is the same word
// written twice.
QList<DictionaryBuilder::Source> distinctSources(const QList<DictionaryBuilder::Source> &sources)
{
    using Kind = EsperantoEntry::Source;
    QList<DictionaryBuilder::Source> result;
    SenseNode phrases;
    for (const DictionaryBuilder::Source &source : sources) {
        if (source.kind != Kind::Phrase) {
            result.append(source);
            continue;
        }
        QList<Translation> translations;
        collectTranslations(source.senses, translations);
        for (Translation translation : std::as_const(translations)) {
            QStringList labels = source.senses.labels;
            addLabels(labels, translation.labels);
            translation.labels = labels;
            phrases.translations.append(translation);
        }
    }
    const auto derivations = std::count_if(result.cbegin(), result.cend(),
                                           [](const DictionaryBuilder::Source &source) { return source.kind == Kind::Derivation; });
    if (derivations == 1 && result.size() == 1 && result.first().senses.labels.isEmpty()) {
        // Beside the derivation's own translations, where they are shown
        // without a sense number.
        SenseNode *node = &result.first().senses;
        while (node->translations.isEmpty() && std::count_if(node->children.cbegin(), node->children.cend(), hasGerman) == 1)
            node = &*std::find_if(node->children.begin(), node->children.end(), hasGerman);
        node->translations += phrases.translations;
    } else if (!phrases.translations.isEmpty())
        result.append({phrases, Kind::Phrase, 0});
    for (qsizetype i = result.size() - 1; i >= 0 && result.size() > 1; --i) {
        QSet<QString> others;
        for (qsizetype j = 0; j < result.size(); ++j) {
            if (j != i)
                others.unite(textsOf(result.at(j).senses));
        }
        if (others.contains(textsOf(result.at(i).senses)))
            result.removeAt(i);
    }
    // The commoner homograph first (the conjunction aŭ before the variant of
    // the interjection aj), the phrases of examples last.
    std::stable_sort(result.begin(), result.end(), [](const DictionaryBuilder::Source &a, const DictionaryBuilder::Source &b) {
        return std::tuple(a.kind == Kind::Phrase, a.centrality) < std::tuple(b.kind == Kind::Phrase, b.centrality);
    });
    return result;
}

bool isWellFormedPart(const QString &text)
{
    // The sequence " ;" parts headword from translation in a finished line, so it may occur in
    // neither. The "; " between senses is harmless, as no space stands before it.
    if (text.isEmpty() || text.startsWith(u' ') || text.endsWith(u' ') || text.contains(QStringLiteral(" ;")))
        return false;
    // Line breaks and tabs are control characters, and one line must hold exactly one entry.
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// What the program cannot tell apart when it searches: letter case, and ß
// against ss, which its collation weighs alike once case is ignored.
QString searchKey(const QString &headword)
{
    // Straße, strasse and STRASSE all become "strasse" and so share one line in checkedLines().
    return headword.toCaseFolded().replace(u'ß', QStringLiteral("ss"));
}

bool isEsperantoNoun(const QString &word)
{
    // Goes by the ending alone, singular or plural, so a phrase passes when its last word ends
    // that way.
    return word.endsWith(u'o') || word.endsWith(QStringLiteral("oj"));
}

// Under another headword an item's expression is shown whole: "(Mutter)
// madono" under Gottes is "(Mutter Gottes) madono" under Gott.
QString withWholeExpression(const QString &clarification, const QString &expression, const QString &headword)
{
    const QString whole = u'(' + expression + u')';
    if (clarification.startsWith(whole))
        return clarification;
    const QString before = u'(' + expression.chopped(std::min(expression.size(), headword.size() + 1)) + u')';
    if (clarification.startsWith(before))
        return whole + clarification.mid(before.size());
    return whole + u' ' + clarification;
}

} // namespace

bool DictionaryBuilder::GermanItem::comesBefore(const GermanItem &other) const
{
    const auto group = [](const GermanItem &item) {
        const int rank = item.tier == Tier::Supplement ? 0 : item.tier == Tier::Phrase ? 3 : item.reflexive ? 2 : 1;
        return std::tuple(!item.labels.isEmpty(), rank);
    };
    if (group(*this) != group(other))
        return group(*this) < group(other);
    // weight / weightDivisor against the other's, in whole numbers.
    const qint64 mine = weight * other.weightDivisor;
    const qint64 theirs = other.weight * weightDivisor;
    if (mine != theirs)
        return mine > theirs;
    return std::tuple(centrality, position, order) < std::tuple(other.centrality, other.position, other.order);
}

void DictionaryBuilder::add(const Article &article, const QString &name)
{
    // What was prepared is out of date now: a new article may hold the target of an older
    // reference, and its word counts change the ranking.
    m_prepared = false;
    m_skipped.add(article.skipped);
    for (const EsperantoEntry &entry : article.entries)
        m_entries.append({entry, name});
    for (auto it = article.wordCounts.cbegin(); it != article.wordCounts.cend(); ++it)
        m_wordCounts[it.key()] += it.value();
    // Taken by value because the article's name has to be filled in; the parser is given only the
    // XML and cannot know it.
    for (SuspectText suspect : article.suspects) {
        suspect.article = name;
        m_suspects.append(suspect);
    }
}

void DictionaryBuilder::addSupplement(const QString &text, const QString &name)
{
    m_prepared = false;
    // "als ;(zeitlich) kiam": the clarifications in brackets before the word,
    // which is written in Esperanto's letters.
    static const QRegularExpression line(QStringLiteral(
        "^([^ ;](?:[^;]*[^ ;])?) ;((?:\\([^()]+\\) )*)([a-zĉĝĥĵŝŭ]+(?:[ -][a-zĉĝĥĵŝŭ]+)*)$"));
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &entry = lines.at(i);
        if (entry.trimmed().isEmpty() || entry.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch match = line.match(entry);
        if (!match.hasMatch()) {
            throw std::runtime_error(
                QStringLiteral("%1:%2: not of the form \"German ;Esperanto\": %3").arg(name).arg(i + 1).arg(entry).toStdString());
        }
        GermanItem item;
        item.word = match.captured(3);
        item.clarification = match.captured(2);
        item.tier = Tier::Supplement;
        item.position = static_cast<int>(m_supplement.size());
        item.article = name;
        item.line = i + 1;
        m_supplement.append({match.captured(1), item});
    }
}

void DictionaryBuilder::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    resolveReferences();
    m_esperanto.clear();
    m_german.clear();
    m_order = 0;
    for (const Stored &stored : std::as_const(m_entries)) {
        const EsperantoEntry &entry = stored.entry;
        if (!hasGerman(entry.senses))
            continue;
        for (const QString &headword : entry.headwords) {
            Source source{entry.senses, entry.source, entry.centrality(headword)};
            QStringList labels = entry.headwordLabels.value(headword);
            addLabels(labels, source.senses.labels);
            source.senses.labels = labels;
            m_esperanto[headword].append(source);
        }
    }
    // The German list weighs each word by how often it is used, which looks
    // at the Esperanto headwords.
    for (const Stored &stored : std::as_const(m_entries)) {
        const EsperantoEntry &entry = stored.entry;
        if (!hasGerman(entry.senses))
            continue;
        EntryCounts counts;
        counts.translations = std::max(1, entry.senses.translationCount());
        countGerman(entry.senses, counts.perHeadword);
        const bool phrase = entry.source == EsperantoEntry::Source::Phrase;
        addGerman(entry.senses, {}, phrase ? Tier::Phrase : Tier::MainSense, stored, counts);
    }
    mergeSupplement();
    mergeSpellings();
    foldPhraseHeadwords();
}

void DictionaryBuilder::resolveReferences()
{
    // A derivation without German of its own that its definition gives as
    // another word's sense (alpinismo: "alpismo") takes that sense's German.
    QHash<QString, const SenseNode *> marked;
    // Nodes do not know their parent, so the way up is recorded here for germanOf(). Both tables
    // hold pointers into m_entries, which must not grow or shrink while they are in use.
    QHash<const SenseNode *, const SenseNode *> parents;
    const std::function<void(const SenseNode &)> index = [&](const SenseNode &node) {
        if (!node.mark.isEmpty())
            marked.insert(node.mark, &node);
        for (const SenseNode &child : node.children) {
            parents.insert(&child, &node);
            index(child);
        }
    };
    for (const Stored &stored : std::as_const(m_entries))
        index(stored.entry.senses);
    // A sense without German of its own has that of its derivation as a whole.
    const std::function<QList<Translation>(const QString &, int)> germanOf = [&](const QString &mark, int depth) {
        QList<Translation> translations;
        const SenseNode *node = marked.value(mark);
        // An unknown mark gives nothing. The depth limit ends circles: if two words are defined by
        // each other, the search stops at depth 5 with an empty list instead of recursing forever.
        if (!node || depth > 4)
            return translations;
        collectTranslations(*node, translations);
        // Climbs to the nearest ancestor with translations and takes only that ancestor's own, not
        // those of sibling senses, which may mean something else.
        for (const SenseNode *parent = parents.value(node); translations.isEmpty() && parent;
             parent = parents.value(parent))
            translations = parent->translations;
        if (translations.isEmpty()) {
            for (const QString &target : node->definedBy)
                translations += germanOf(target, depth + 1);
        }
        return translations;
    };
    // Results are collected first and written at the end, so that every lookup sees the German as
    // it was before and the outcome does not depend on the order of the entries.
    QList<std::pair<SenseNode *, QList<Translation>>> found;
    const std::function<void(SenseNode &)> resolve = [&](SenseNode &node) {
        QList<Translation> translations;
        QSet<QString> seen;
        for (const QString &target : std::as_const(node.definedBy)) {
            for (const Translation &translation : germanOf(target, 1)) {
                if (!seen.contains(translation.text)) {
                    seen.insert(translation.text);
                    translations.append(translation);
                }
            }
        }
        if (!translations.isEmpty())
            found.append({&node, translations});
        for (SenseNode &child : node.children)
            resolve(child);
    };
    for (Stored &stored : m_entries) {
        // One translation anywhere in the entry is enough to leave all its senses as they are.
        // This also keeps a later prepare() from adding the borrowed translations a second time.
        if (!hasGerman(stored.entry.senses))
            resolve(stored.entry.senses);
    }
    for (auto &[node, translations] : found)
        node->translations += translations;
}

int DictionaryBuilder::frequency(const QString &word) const
{
    // The words are counted in small letters: those of a name that is also a
    // common word (Tempo, the god, beside tempo) are the common word's.
    if (word.contains(u' ') || (word.front().isUpper() && m_esperanto.contains(word.toLower())))
        return 0;
    return m_wordCounts.value(esperantoBaseForm(word.toLower()));
}

void DictionaryBuilder::addGerman(const SenseNode &node, const QStringList &labels, Tier tier, const Stored &stored,
                                  const EntryCounts &counts)
{
    QStringList nodeLabels = labels;
    addLabels(nodeLabels, node.labels);
    const EsperantoEntry &entry = stored.entry;
    for (qsizetype position = 0; position < node.translations.size(); ++position) {
        const Translation &translation = node.translations.at(position);
        for (const QString &word : entry.headwords) {
            QStringList itemLabels = nodeLabels;
            addLabels(itemLabels, translation.labels);
            addLabels(itemLabels, entry.headwordLabels.value(word));
            for (const GermanIndex &index : translation.index) {
                GermanItem item;
                item.word = word;
                item.labels = labelPrefix(itemLabels);
                item.clarification = index.clarification.isEmpty() ? QString() : index.clarification + u' ';
                item.expression = index.expression;
                item.tier = index.expression.isEmpty() ? tier : Tier::Phrase;
                item.reflexive = item.clarification.startsWith(QStringLiteral("(sich)"));
                item.centrality = entry.centrality(word);
                // How often ReVo's text uses the word, times the share of its
                // entry's translations that are this German word; twice for one
                // of the root's own words, twice for an official word. A later
                // synonym in a sense counts as much as the first over the square
                // of its place, a clarified one a quarter, one of a later sense
                // a sixteenth.
                item.weight = qint64(frequency(word) + 1) * counts.perHeadword.value(index.headword)
                              * (word == entry.head ? 2 : 1) * (entry.officialRank(word) < 2 ? 2 : 1);
                item.weightDivisor = counts.translations * (position + 1) * (position + 1)
                                     * (item.clarification.isEmpty() ? 1 : 4) * (item.tier == Tier::LaterSense ? 16 : 1);
                item.position = static_cast<int>(position);
                item.order = m_order++;
                item.article = stored.article;
                item.line = translation.line;
                addGermanItem(index.headword, item);
            }
        }
    }
    // The first sense is the word's main sense, and so is the first sense with
    // German where ReVo gives none for the word as a whole (vartas: "hüten";
    // 2. "warten" is a later sense); the others are later senses.
    bool first = true;
    for (const SenseNode &child : node.children) {
        if (!hasGerman(child))
            continue;
        const bool main = first && (child.number <= 1 || node.translations.isEmpty());
        first = false;
        addGerman(child, nodeLabels, main || tier != Tier::MainSense ? tier : Tier::LaterSense, stored, counts);
    }
}

void DictionaryBuilder::addGermanItem(const QString &headword, const GermanItem &item)
{
    // One word once, where it translates most directly.
    QList<GermanItem> &items = m_german[headword];
    const auto same = std::find_if(items.begin(), items.end(), [&](const GermanItem &other) { return other.word == item.word; });
    if (same == items.end())
        items.append(item);
    else if (item.comesBefore(*same))
        *same = item;
}

void DictionaryBuilder::adjectivesBeforeAdverbs(QList<GermanItem> &items)
{
    // A German adjective is its adverb too ("schnell"): the Esperanto
    // adjective (rapida) comes first, where the adverb (rapide) stood.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &word = items.at(i).word;
        if (word.size() < 4 || !word.endsWith(u'e') || word.contains(u' '))
            continue;
        const QString adjective = word.chopped(1) + u'a';
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (items.at(j).word == adjective && items.at(j).labels == items.at(i).labels) {
                items.move(j, i);
                break;
            }
        }
    }
}

void DictionaryBuilder::mergeSupplement()
{
    m_supplementCount = 0;
    m_supplementInReVo.clear();
    for (const auto &[headword, item] : std::as_const(m_supplement)) {
        const auto it = m_german.find(headword);
        if (it != m_german.end()
            && std::any_of(it->second.cbegin(), it->second.cend(), [&](const GermanItem &other) { return other.word == item.word; })) {
            m_supplementInReVo.append(headword + QStringLiteral(" ;") + item.word);
            continue;
        }
        ++m_supplementCount;
        addGermanItem(headword, item);
    }
}

void DictionaryBuilder::foldPhraseHeadwords()
{
    // ReVo's index makes headwords of inflected forms that hold only phrases
    // ("Augen" in "mit eigenen Augen"); the program finds such a form under
    // its base word, so the phrases go there, found by the program's own rules
    // for German base forms (never a spelling dictionary, which varies by
    // machine). A base word that holds only phrases itself may go elsewhere.
    m_folded.clear();
    const auto holdsOnlyPhrases = [](const QList<GermanItem> &items) {
        return std::all_of(items.cbegin(), items.cend(), [](const GermanItem &item) { return !item.expression.isEmpty(); });
    };
    // What a form may be folded into: a noun's form into the noun (Augen:
    // Auge) or, made of an adjective, the adjective (im Ganzen: ganz); a
    // form in small letters into a word in small letters, and one that
    // reads as an infinitive (buchen, bereiten) only into a verb, as it is
    // a base form itself.
    const auto isVerb = [](const QString &word) {
        return word.front().isLower()
               && (word.endsWith(QStringLiteral("en")) || word.endsWith(QStringLiteral("ern"))
                   || word.endsWith(QStringLiteral("eln")));
    };
    const auto mayFold = [&](const QString &form, const QString &base) {
        if (form.front().isUpper())
            return base.front().isUpper() || !isVerb(base);
        return base.front().isLower() && (!isVerb(form) || isVerb(base));
    };
    QHash<QString, QStringList> spellings;
    for (const auto &entry : m_german)
        spellings[searchKey(entry.first)].append(entry.first);
    // The headword of a base form: its own spelling, else an adjective's in
    // small letters (Ganz for Ganzen is ganz).
    const auto headwordOf = [&](const QString &base) {
        const QStringList &found = spellings.value(searchKey(base));
        if (found.contains(base))
            return base;
        for (const QString &spelling : found) {
            if (spelling.front().isLower())
                return spelling;
        }
        return QString();
    };
    for (const auto &[headword, items] : m_german) {
        if (!holdsOnlyPhrases(items))
            continue;
        // A spelling that shares its line with another (Fassen beside fassen)
        // is found there; only a form of the table of irregular forms leaves
        // it (soll beside Soll is sollen's).
        const bool sharesLine = spellings.value(searchKey(headword)).size() > 1;
        const std::string word = headword.toStdString();
        std::vector<std::string> forms = germanTableBaseForms(word);
        if (!sharesLine) {
            for (std::string &form : germanBaseForms(word))
                forms.push_back(std::move(form));
        }
        for (const std::string &form : forms) {
            const QString base = headwordOf(QString::fromStdString(form));
            if (!base.isEmpty() && searchKey(base) != searchKey(headword) && mayFold(headword, base)
                && !holdsOnlyPhrases(m_german.at(base))) {
                m_folded.append({headword, base});
                break;
            }
        }
    }
    for (const auto &[headword, base] : std::as_const(m_folded)) {
        for (GermanItem item : m_german.at(headword)) {
            item.clarification = withWholeExpression(item.clarification.trimmed(), item.expression, headword) + u' ';
            addGermanItem(base, item);
        }
        m_german.erase(headword);
    }
}

QList<std::pair<QString, QString>> DictionaryBuilder::folded()
{
    prepare();
    return m_folded;
}

int DictionaryBuilder::supplementTranslations()
{
    prepare();
    return m_supplementCount;
}

QStringList DictionaryBuilder::supplementInReVo()
{
    prepare();
    return m_supplementInReVo;
}

void DictionaryBuilder::mergeSpellings()
{
    // Fleißig and fleissig are one word: the spelling with more translations
    // takes the other's, ss where both have as many.
    std::map<QString, QStringList> spellings;
    // Collected in a map of its own first, so that erasing from m_german below does not disturb a
    // running loop. Case is kept here: guss and Guß stay apart, Guss and Guß meet.
    for (const auto &entry : m_german)
        spellings[QString(entry.first).replace(u'ß', QStringLiteral("ss"))].append(entry.first);
    for (const auto &[key, forms] : spellings) {
        if (forms.size() < 2)
            continue;
        QString target = forms.first();
        for (const QString &form : forms) {
            // Strictly greater, so a tie leaves the first form, and ss sorts before ß. With 2
            // items under fleissig and 3 under fleißig, the target is fleißig.
            if (m_german.at(form).size() > m_german.at(target).size())
                target = form;
        }
        QList<GermanItem> &items = m_german[target];
        for (const QString &form : forms) {
            if (form == target)
                continue;
            for (const GermanItem &item : m_german.at(form)) {
                // The same rule as in addGerman(): an Esperanto word found under both spellings
                // stays once, with its better ranked item.
                const auto same = std::find_if(items.begin(), items.end(),
                                               [&](const GermanItem &other) { return other.word == item.word; });
                if (same == items.end())
                    items.append(item);
                else if (item.comesBefore(*same))
                    *same = item;
            }
            m_german.erase(form);
        }
    }
}

QStringList DictionaryBuilder::esperantoLines()
{
    prepare();
    std::map<QString, QString> entries;
    m_esperantoPairs = 0;
    // A word of the supplement that ReVo gives no German (via) has the
    // German words it translates; ReVo's lines stay as ReVo has them.
    for (const auto &[headword, item] : std::as_const(m_supplement)) {
        if (m_esperanto.contains(item.word))
            continue;
        QString &line = entries[item.word];
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + headword;
        ++m_esperantoPairs;
    }
    for (const auto &[headword, sources] : m_esperanto) {
        const QList<Source> kept = distinctSources(sources);
        QStringList parts;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const Rendered rendered = render(kept.at(i).senses);
            m_esperantoPairs += rendered.count;
            parts.append(kept.size() == 1 ? rendered.text
                                          : romanNumeral(static_cast<int>(i) + 1) + QStringLiteral(". ")
                                                + rendered.text);
        }
        entries[headword] = parts.join(u' ');
    }
    return checkedLines(entries, m_malformedEsperanto);
}

QStringList DictionaryBuilder::germanLines()
{
    prepare();
    std::map<QString, QString> entries;
    m_germanPairs = 0;
    for (const auto &[headword, found] : m_german) {
        QList<GermanItem> items = found;
        std::sort(items.begin(), items.end(),
                  [](const GermanItem &a, const GermanItem &b) { return a.comesBefore(b); });
        adjectivesBeforeAdverbs(items);
        QStringList texts;
        for (const GermanItem &item : std::as_const(items))
            texts.append(item.labels + item.clarification + item.word);
        m_germanPairs += static_cast<int>(texts.size());
        entries[headword] = texts.join(QStringLiteral(", "));
    }
    return checkedLines(entries, m_malformedGerman);
}

QList<SuspectText> DictionaryBuilder::suspects()
{
    prepare();
    QList<SuspectText> result = m_suspects;
    // "guss" beside Guss for an Esperanto noun: the capital is lost.
    for (const auto &[headword, items] : m_german) {
        // Only single words with a small initial can have lost a capital; in a phrase the first
        // word may rightly be small.
        if (headword.isEmpty() || !headword.front().isLower() || headword.contains(u' '))
            continue;
        QString capitalized = headword;
        capitalized[0] = capitalized.at(0).toUpper();
        // Suspicion needs both signs: the capitalized form is a headword too, and every Esperanto
        // word filed here looks like a noun. One adjective or verb among them is enough to clear
        // the small spelling.
        if (!m_german.contains(capitalized)
            || !std::all_of(items.cbegin(), items.cend(),
                            [](const GermanItem &item) { return isEsperantoNoun(item.word); }))
            continue;
        // One report for each item, as each may come from another article and line where the text
        // has to be looked up.
        for (const GermanItem &item : items)
            result.append({item.article, item.line, QStringLiteral("German noun in small letters"), headword});
    }
    const auto key = [](const SuspectText &suspect) {
        return std::tie(suspect.article, suspect.line, suspect.reason, suspect.text);
    };
    // std::unique removes only neighbours, so sorting by the same full key has to come first.
    std::sort(result.begin(), result.end(), [&](const SuspectText &a, const SuspectText &b) { return key(a) < key(b); });
    result.erase(std::unique(result.begin(), result.end(),
                             [&](const SuspectText &a, const SuspectText &b) { return key(a) == key(b); }),
                 result.end());
    return result;
}

QStringList DictionaryBuilder::checkedLines(const std::map<QString, QString> &entries, int &malformed)
{
    // The spellings of one headword, the one with a small initial first (the
    // common noun before the name: tempo, then Tempo).
    std::map<QString, QStringList> spellings;
    for (const auto &entry : entries)
        spellings[searchKey(entry.first)].append(entry.first);
    QStringList lines;
    // Set back on each call, so asking for the lines again does not add up the same entries twice.
    malformed = 0;
    for (auto &[folded, forms] : spellings) {
        // The map lists capitals before small letters, so the order has to be turned; being
        // stable, the sort leaves spellings with the same kind of initial in map order.
        std::stable_sort(forms.begin(), forms.end(),
                         [](const QString &a, const QString &b) { return !a.at(0).isUpper() && b.at(0).isUpper(); });
        const QString &first = entries.at(forms.first());
        QString translation = first;
        // If tempo has A and Tempo has B, the line reads "tempo ;A; Tempo: B". Each further
        // spelling is compared with the first one only.
        for (qsizetype i = 1; i < forms.size(); ++i) {
            // Tempo and tempo with the same translations need no second mention.
            if (entries.at(forms.at(i)) != first)
                translation += QStringLiteral("; ") + forms.at(i) + QStringLiteral(": ") + entries.at(forms.at(i));
        }
        const QString &headword = forms.first();
        // All spellings of a group share one line, so a fault in any part shown drops the whole
        // group, which counts as one.
        if (isWellFormedPart(headword) && isWellFormedPart(translation))
            lines.append(headword + QStringLiteral(" ;") + translation);
        else
            ++malformed;
    }
    return lines;
}

SkipTally DictionaryBuilder::skipped() const
{
    // Works on a copy, so that repeated calls do not add the malformed entries to m_skipped again
    // and again.
    SkipTally tally = m_skipped;
    tally.add(QStringLiteral("entry that would make a malformed line"), m_malformedEsperanto + m_malformedGerman);
    return tally;
}

} // namespace lumarko::revo
