#pragma once

#include "article.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace lumarko::revo {

// Gathers the entries of all articles and writes them as the lines of the two
// word lists, "headword ;translation", one line per headword.
class DictionaryBuilder
{
public:
    // Adds the entries of an article read from the named file.
    void add(const Article &article, const QString &name);

    // Esperanto headwords with their German translations: the senses of one
    // entry numbered as the source numbers them ("1. … 2. …", subsenses
    // "a) … b) …"), separate entries of one headword (homographs) "I. …
    // II. …", register labels in parentheses before what they qualify.
    QStringList esperantoLines();
    // German headwords with the Esperanto words they translate, each once,
    // after its register labels and the German clarifications: unqualified
    // words first, then those that translate the German word most directly
    // (in the derivation as a whole before a sense, a sense before an
    // example's phrase; as its first translation; official words before
    // others; words common in ReVo's own text before rare ones).
    QStringList germanLines();

    // The translations on the lines written last (each counted once per line).
    int esperantoPairs() const { return m_esperantoPairs; }
    int germanPairs() const { return m_germanPairs; }
    // What the articles left out, and entries that could not make a line.
    SkipTally skipped() const;
    // Source text that looks wrong, in the order of the articles: what the
    // articles reported, and German nouns written in small letters.
    QList<SuspectText> suspects();

    // One entry of an Esperanto headword as a source gives it.
    struct Source
    {
        SenseNode senses;
        EsperantoEntry::Source kind = EsperantoEntry::Source::Derivation;
    };

private:
    struct GermanItem
    {
        QString word;   // the Esperanto headword
        QString labels; // "(veraltet) "
        QString clarification;
        // How directly the word translates the German one, smaller first:
        // the depth of its sense, and whether it is its sense's first.
        int level = 0;
        int position = 0;
        int officialRank = 2;
        int frequency = 0;
        int order = 0;
        QString article;
        qint64 line = 0;

        bool isPlain() const { return labels.isEmpty() && clarification.isEmpty(); }
        bool comesBefore(const GermanItem &other) const;
    };
    struct Stored
    {
        EsperantoEntry entry;
        QString article;
    };

    void prepare();
    void resolveReferences();
    void addGerman(const SenseNode &node, const QStringList &labels, int level, const Stored &stored);
    void mergeSpellings();
    int frequency(const QString &word) const;
    // Lines of the entries, headwords that differ in letter case only (Tempo,
    // tempo) on one line, as the program finds them alike.
    static QStringList checkedLines(const std::map<QString, QString> &entries, int &malformed);

    QList<Stored> m_entries;
    QHash<QString, int> m_wordCounts;
    QList<SuspectText> m_suspects;
    bool m_prepared = false;
    int m_order = 0; // of the German items, in the order of the articles
    // Sources of each Esperanto headword (derivations, phrases) in the order met.
    std::map<QString, QList<Source>> m_esperanto;
    std::map<QString, QList<GermanItem>> m_german;
    SkipTally m_skipped;
    int m_esperantoPairs = 0;
    int m_germanPairs = 0;
    int m_malformedEsperanto = 0;
    int m_malformedGerman = 0;
};

} // namespace lumarko::revo
