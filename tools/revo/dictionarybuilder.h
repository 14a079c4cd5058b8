#pragma once

#include "article.h"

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
    void add(const Article &article);

    // Esperanto headwords with their German translations: the senses of one
    // headword numbered "1. … 2. …", subsenses "a) … b) …", register labels in
    // parentheses before what they qualify.
    QStringList esperantoLines();
    // German headwords with the Esperanto words they translate, each once,
    // after its register labels and the German clarifications: unqualified
    // words first, then the words whose first translation it is, official
    // words (Fundamento, then later additions) before others, otherwise in
    // the order met.
    QStringList germanLines();

    // The translations on the lines written last (each counted once per line).
    int esperantoPairs() const { return m_esperantoPairs; }
    int germanPairs() const { return m_germanPairs; }
    // What the articles left out, and entries that could not make a line.
    SkipTally skipped() const;

private:
    struct GermanItem
    {
        QString word;   // the Esperanto headword
        QString labels; // "(veraltet) "
        QString clarification;
        int officialRank = 2;
        bool firstTranslation = false;

        // Without register label or clarification.
        bool isPlain() const { return labels.isEmpty() && clarification.isEmpty(); }
    };

    void addGerman(const SenseNode &node, const QStringList &labels, const EsperantoEntry &entry, int &position);
    // Lines of the entries, headwords that differ in letter case only (Tempo,
    // tempo) or in ß against ss on one line, as the program finds them alike.
    static QStringList checkedLines(const std::map<QString, QString> &entries, int &malformed);

    // Sources of each Esperanto headword (derivations, phrases) in the order met.
    std::map<QString, QList<SenseNode>> m_esperanto;
    std::map<QString, QList<GermanItem>> m_german;
    SkipTally m_skipped;
    int m_esperantoPairs = 0;
    int m_germanPairs = 0;
    int m_malformedEsperanto = 0;
    int m_malformedGerman = 0;
};

} // namespace lumarko::revo
