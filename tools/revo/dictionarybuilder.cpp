#include "dictionarybuilder.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace lumarko::revo {

namespace {

// What a sense renders to, and whether it holds a numbered list, after which
// a further translation needs a semicolon to stay apart from the last sense.
struct Rendered
{
    QString text;
    bool numbered = false;
};

QString labelPrefix(const QStringList &labels)
{
    return labels.isEmpty() ? QString() : u'(' + labels.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

// Each translation once per line: the first place it appears keeps it.
void dropRepeated(SenseNode &node, QSet<QString> &seen)
{
    QList<Translation> kept;
    for (const Translation &translation : std::as_const(node.translations)) {
        if (!seen.contains(translation.text)) {
            seen.insert(translation.text);
            kept.append(translation);
        }
    }
    node.translations = kept;
    for (SenseNode &child : node.children)
        dropRepeated(child, seen);
    node.children.removeIf([](const SenseNode &child) { return child.isEmpty(); });
}

QString senseMark(int level, qsizetype index)
{
    if (level == 1)
        return QString::number(index + 1) + u'.';
    if (index < 26)
        return QChar(char16_t(u'a' + index)) + QStringLiteral(")");
    return QString::number(index + 1) + u')';
}

// Senses are numbered, subsenses lettered; what lies deeper joins its parent.
// A node with a single subdivision needs no mark for it.
Rendered render(const SenseNode &node, int depth)
{
    QStringList own;
    for (const Translation &translation : node.translations)
        own.append(translation.text);
    Rendered subdivisions;
    if (node.children.size() == 1) {
        subdivisions = render(node.children.first(), depth);
    } else if (node.children.size() > 1 && depth >= 2) {
        QStringList parts;
        for (const SenseNode &child : node.children)
            parts.append(render(child, depth).text);
        subdivisions.text = parts.join(QStringLiteral(", "));
    } else if (node.children.size() > 1) {
        QStringList parts;
        for (qsizetype i = 0; i < node.children.size(); ++i)
            parts.append(senseMark(depth + 1, i) + u' ' + render(node.children.at(i), depth + 1).text);
        subdivisions = {parts.join(u' '), true};
    }
    Rendered result{own.join(QStringLiteral(", ")), subdivisions.numbered};
    if (result.text.isEmpty())
        result.text = subdivisions.text;
    else if (!subdivisions.text.isEmpty())
        result.text += (subdivisions.numbered ? QStringLiteral("; ") : QStringLiteral(", ")) + subdivisions.text;
    result.text.prepend(labelPrefix(node.labels));
    return result;
}

// What the program cannot tell apart when it searches: letter case, and ß
// against ss, which its collation weighs alike once case is ignored.
QString searchKey(const QString &headword)
{
    return headword.toCaseFolded().replace(u'ß', QStringLiteral("ss"));
}

bool isWellFormedPart(const QString &text)
{
    if (text.isEmpty() || text.startsWith(u' ') || text.endsWith(u' ') || text.contains(QStringLiteral(" ;")))
        return false;
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

void DictionaryBuilder::add(const Article &article)
{
    m_skipped.add(article.skipped);
    for (const EsperantoEntry &entry : article.entries) {
        for (const QString &headword : entry.headwords)
            m_esperanto[headword].append(entry.senses);
        int position = 0;
        addGerman(entry.senses, {}, entry, position);
    }
}

void DictionaryBuilder::addGerman(const SenseNode &node, const QStringList &labels, const EsperantoEntry &entry,
                                  int &position)
{
    QStringList allLabels = labels;
    for (const QString &label : node.labels) {
        if (!allLabels.contains(label))
            allLabels.append(label);
    }
    for (const Translation &translation : node.translations) {
        QList<GermanItem> &items = m_german[translation.headword];
        for (const QString &word : entry.headwords) {
            const QString clarification =
                translation.clarification.isEmpty() ? QString() : translation.clarification + u' ';
            const GermanItem item{word, labelPrefix(allLabels), clarification,
                                  entry.officialRank, position == 0};
            // One word once: where it also stands unqualified, so it is shown.
            const auto same = std::find_if(items.begin(), items.end(),
                                           [&](const GermanItem &other) { return other.word == word; });
            if (same == items.end()) {
                items.append(item);
            } else if (item.isPlain() && !same->isPlain()) {
                *same = item;
            } else if (item.isPlain() == same->isPlain()) {
                same->firstTranslation = same->firstTranslation || item.firstTranslation;
            }
        }
        ++position;
    }
    for (const SenseNode &child : node.children)
        addGerman(child, allLabels, entry, position);
}

QStringList DictionaryBuilder::esperantoLines()
{
    std::map<QString, QString> entries;
    m_esperantoPairs = 0;
    for (const auto &[headword, sources] : m_esperanto) {
        SenseNode root;
        if (sources.size() == 1)
            root = sources.first();
        else
            root.children = sources;
        QSet<QString> seen;
        dropRepeated(root, seen);
        m_esperantoPairs += root.translationCount();
        entries[headword] = render(root, 0).text;
    }
    return checkedLines(entries, m_malformedEsperanto);
}

QStringList DictionaryBuilder::germanLines()
{
    std::map<QString, QString> entries;
    m_germanPairs = 0;
    for (const auto &[headword, found] : m_german) {
        QList<GermanItem> items = found;
        std::stable_sort(items.begin(), items.end(), [](const GermanItem &a, const GermanItem &b) {
            const auto key = [](const GermanItem &item) {
                return std::tuple(!item.labels.isEmpty(), !item.clarification.isEmpty(), !item.firstTranslation,
                                  item.officialRank);
            };
            return key(a) < key(b);
        });
        QStringList texts;
        for (const GermanItem &item : std::as_const(items))
            texts.append(item.labels + item.clarification + item.word);
        m_germanPairs += static_cast<int>(texts.size());
        entries[headword] = texts.join(QStringLiteral(", "));
    }
    return checkedLines(entries, m_malformedGerman);
}

QStringList DictionaryBuilder::checkedLines(const std::map<QString, QString> &entries, int &malformed)
{
    // The spellings of one headword, the one with a small initial first (the
    // common noun before the name: tempo, then Tempo).
    std::map<QString, QStringList> spellings;
    for (const auto &entry : entries)
        spellings[searchKey(entry.first)].append(entry.first);
    QStringList lines;
    malformed = 0;
    for (auto &[folded, forms] : spellings) {
        std::stable_sort(forms.begin(), forms.end(),
                         [](const QString &a, const QString &b) { return !a.at(0).isUpper() && b.at(0).isUpper(); });
        const QString &first = entries.at(forms.first());
        QString translation = first;
        for (qsizetype i = 1; i < forms.size(); ++i) {
            // Schluss and Schluß with the same translations need no second mention.
            if (entries.at(forms.at(i)) != first)
                translation += QStringLiteral("; ") + forms.at(i) + QStringLiteral(": ") + entries.at(forms.at(i));
        }
        const QString &headword = forms.first();
        if (isWellFormedPart(headword) && isWellFormedPart(translation))
            lines.append(headword + QStringLiteral(" ;") + translation);
        else
            ++malformed;
    }
    return lines;
}

SkipTally DictionaryBuilder::skipped() const
{
    SkipTally tally = m_skipped;
    tally.add(QStringLiteral("entry that would make a malformed line"), m_malformedEsperanto + m_malformedGerman);
    return tally;
}

} // namespace lumarko::revo
