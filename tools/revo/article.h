#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace lumarko::revo {

// A German headword that a translation is listed under, with what the German
// list shows before the Esperanto word: "(sich)" for "sich freuen" under
// freuen.
struct GermanIndex
{
    QString headword;
    QString clarification; // the clarifications, each in brackets
    // The German expression that <ind> marks the word in, where the word is
    // only part of what translates ("Mutter Gottes" under Gottes, "mit
    // eigenen Augen" under Augen); empty where it translates alone, as
    // also with just an article or "sich" before it.
    QString expression;
};

// One German translation as ReVo gives it.
struct Translation
{
    QString text;            // as the Esperanto list shows it, with its clarifications
    QList<GermanIndex> index; // where the German list files it
    QStringList labels;      // register labels that notes in the text stood for ("veraltet")
    qint64 line = 0;         // in the article's file, for the report of suspect text
};

// A derivation, a sense or a subsense: the translations that belong to it as
// a whole, then its subdivisions, each with its register marks.
struct SenseNode
{
    // What the node is in the source, which decides how its number is shown.
    enum class Kind { Whole, Subderivation, Sense, Subsense };

    Kind kind = Kind::Whole;
    // Its place among the source's subdivisions of its kind in its parent,
    // from 1, German or not: sense numbers follow the source.
    int number = 0;
    QString mark; // the source's mrk, which references name
    QStringList labels; // short German register labels ("veraltet")
    QList<Translation> translations;
    QList<SenseNode> children;
    // The marks that <ref tip="dif"> in its definition points to: a node that
    // is defined by another word's sense takes that sense's German.
    QStringList definedBy;

    bool isEmpty() const { return translations.isEmpty() && children.isEmpty(); }
    // The translations of this node and of all below it.
    int translationCount() const;
};

// Esperanto headwords (a derivation and its variants, a sub-article's word or
// the phrase of an example) with what they translate to.
struct EsperantoEntry
{
    enum class Source { Derivation, SubArticle, Phrase };

    QStringList headwords;
    // Register labels of a variant alone ("vatto", to be avoided).
    QHash<QString, QStringList> headwordLabels;
    SenseNode senses;
    Source source = Source::Derivation;
    // The headword that is one of the root's own words: the article's word,
    // or the root with another grammatical ending (lando and landa in the
    // article of land/o), not a derivation; empty when there is none.
    QString head;
    // By headword: 0 for a word of the Fundamento (<ofc>*</ofc>), 1 for one of
    // the later official additions; the rest are not official (2). The head
    // without a mark of its own has its root's.
    QHash<QString, int> officialRanks;

    int officialRank(const QString &headword) const { return officialRanks.value(headword, 2); }
    // How central a headword is, smaller first: official words before the
    // others (the Fundamento before the additions), and at each rank the
    // root's own words before its derivations.
    int centrality(const QString &headword) const
    {
        return officialRank(headword) * 2 + (headword == head ? 0 : 1);
    }
};

// Why parts of the input were left out, with how often.
class SkipTally
{
public:
    void add(const QString &reason, int count = 1);
    void add(const SkipTally &other);
    int total() const;
    // Reasons in alphabetical order, so that reports compare line by line.
    const std::map<QString, int> &counts() const { return m_counts; }

private:
    std::map<QString, int> m_counts;
};

// Source text that looks wrong and is converted as it stands, reported so
// that it can be mended in ReVo itself.
struct SuspectText
{
    QString article; // the file's name
    qint64 line = 0;
    QString reason;
    QString text;

    // "file.xml:12: reason: text"
    QString toString() const;
};

struct Article
{
    QList<EsperantoEntry> entries;
    SkipTally skipped;
    QList<SuspectText> suspects;
    // How often each Esperanto word stands in the definitions, examples and
    // remarks, by its form without inflection: how common a word is.
    QHash<QString, int> wordCounts;
};

} // namespace lumarko::revo
