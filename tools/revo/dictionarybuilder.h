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
    // Adds translations of the project's own to the German list, lines
    // "German ;Esperanto" or "German ;(clarification) Esperanto", each the main
    // sense of a word that ReVo lacks; they come first in their entry, in the
    // order of the lines, and an Esperanto word without German in ReVo gets a
    // line of them. Lines starting with # are comments. Throws
    // std::runtime_error naming a line that is not of this form.
    void addSupplement(const QString &text, const QString &name);

    // Esperanto headwords with their German translations: the senses of one
    // entry numbered as the source numbers them ("1. … 2. …", subsenses
    // "a) … b) …"), separate entries of one headword (homographs) "I. …
    // II. …", register labels in parentheses before what they qualify.
    QStringList esperantoLines();
    // German headwords with the Esperanto words they translate, each once,
    // after its register labels and the German clarifications, in the order
    // of GermanItem::comesBefore. A headword that only ReVo's index made, an
    // inflected form whose translations are all phrases ("Augen": "mit
    // eigenen Augen"), is folded into the line of its base word.
    QStringList germanLines();

    // The translations on the lines written last (each counted once per line).
    int esperantoPairs() const { return m_esperantoPairs; }
    int germanPairs() const { return m_germanPairs; }
    // What the articles left out, and entries that could not make a line.
    SkipTally skipped() const;
    // Source text that looks wrong, in the order of the articles: what the
    // articles reported, and German nouns written in small letters.
    QList<SuspectText> suspects();
    // The headwords folded into their base word's line, each with that word,
    // in the order of the headwords.
    QList<std::pair<QString, QString>> folded();
    // The supplement's translations added to the German list, and those that
    // ReVo gives itself ("du ;vi"), which keep ReVo's place.
    int supplementTranslations();
    QStringList supplementInReVo();

    // One entry of an Esperanto headword as a source gives it.
    struct Source
    {
        SenseNode senses;
        EsperantoEntry::Source kind = EsperantoEntry::Source::Derivation;
        // Of the headword in this entry (EsperantoEntry::centrality): the
        // commoner homograph comes first.
        int centrality = 0;
    };

private:
    // How directly an Esperanto word translates a German one, most directly
    // first: the project's own main sense of a word that ReVo lacks; a
    // translation of the word's first sense, or of the word as a whole; one
    // of a later sense; the German word only as part of a longer expression
    // ("mit eigenen Augen"), or an example's phrase.
    enum class Tier { Supplement, MainSense, LaterSense, Phrase };

    struct GermanItem
    {
        QString word;   // the Esperanto headword
        QString labels; // "(veraltet) "
        QString clarification;
        // The German expression the headword stands in, where it is only part
        // of one ("Mutter Gottes"); shown whole if the item is folded.
        QString expression;
        Tier tier = Tier::MainSense;
        // Of "sich freuen": a reflexive verb comes after the verb itself.
        bool reflexive = false;
        int centrality = 0;
        // How often the word stands for the German one, estimated as the
        // fraction weight / weightDivisor (DictionaryBuilder::addGerman).
        qint64 weight = 1;
        qint64 weightDivisor = 1;
        int position = 0; // among the translations of its sense
        int order = 0;
        QString article;
        qint64 line = 0;

        // The supplement first and register labels last; between them the
        // translations of a sense, reflexive verbs after the others, then
        // phrases; within each the word used most often for the German one,
        // then the more central word, the earlier translation of its sense,
        // the earlier article.
        bool comesBefore(const GermanItem &other) const;
    };
    // What translations of one entry count for the German list.
    struct EntryCounts
    {
        qint64 translations = 1;
        QHash<QString, int> perHeadword; // how often each German headword is given
    };
    struct Stored
    {
        EsperantoEntry entry;
        QString article;
    };

    void prepare();
    void resolveReferences();
    void addGerman(const SenseNode &node, const QStringList &labels, Tier tier, const Stored &stored,
                   const EntryCounts &counts);
    void addGermanItem(const QString &headword, const GermanItem &item);
    static void adjectivesBeforeAdverbs(QList<GermanItem> &items);
    void mergeSupplement();
    void mergeSpellings();
    void foldPhraseHeadwords();
    int frequency(const QString &word) const;
    // Lines of the entries, headwords that differ in letter case only (Tempo,
    // tempo) on one line, as the program finds them alike.
    static QStringList checkedLines(const std::map<QString, QString> &entries, int &malformed);

    QList<Stored> m_entries;
    // The supplement's translations, by German headword, in the order given.
    QList<std::pair<QString, GermanItem>> m_supplement;
    int m_supplementCount = 0;
    QStringList m_supplementInReVo;
    QList<std::pair<QString, QString>> m_folded;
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
