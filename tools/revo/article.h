#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace lumarko::revo {

// One German translation as ReVo gives it.
struct Translation
{
    QString text;          // as shown on the German side, with its clarifications
    QString headword;      // without them: the German headword
    QString clarification; // the clarifications alone, each in brackets
};

// A derivation, a sense or a subsense: the translations that belong to it as
// a whole, then its subdivisions, each with its register marks.
struct SenseNode
{
    QStringList labels; // short German register labels ("veraltet")
    QList<Translation> translations;
    QList<SenseNode> children;

    bool isEmpty() const { return translations.isEmpty() && children.isEmpty(); }
    // The translations of this node and of all below it.
    int translationCount() const;
};

// Esperanto headwords (a derivation and its variants, or the phrase of an
// example) with what they translate to.
struct EsperantoEntry
{
    QStringList headwords;
    SenseNode senses;
    // 0 for a word of the Fundamento (<ofc>*</ofc>), 1 for one of the later
    // official additions, 2 for the rest: the German list names official
    // words first.
    int officialRank = 2;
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

struct Article
{
    QList<EsperantoEntry> entries;
    SkipTally skipped;
};

} // namespace lumarko::revo
