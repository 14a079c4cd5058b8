#pragma once

#include "article.h"
#include "germantranslation.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace lumarko::revo {

class DtdEntities;

// Reads one ReVo article (a file of revo/*.xml) into its Esperanto headwords
// with their German translations: those of each derivation, sense and
// subsense, of sub-articles outside a derivation, and the phrases that
// examples mark with <ind>. Definitions, pictures, remarks and other
// languages give no translations, but a definition that refers to another
// word's sense is kept for that sense's German, the words of the Esperanto
// text are counted, and what cannot be taken as it is counts in the
// article's tally.
class ArticleParser
{
public:
    explicit ArticleParser(DtdEntities &entities);

    // Throws std::runtime_error with the reader's message when the text is not
    // well-formed XML or holds no <art>; nothing of such an article is kept.
    Article parse(const QByteArray &xml);

private:
    // The translations of one derivation, sense or example as they are read,
    // to find another language's translation pasted as German.
    struct NodeScan
    {
        struct German
        {
            QString text;
            qint64 line = 0;
        };
        int germanElements = 0;
        QSet<QString> firstGerman; // case-folded
        QList<German> laterGerman;
        // As read; compared only in the rare node with a second German element.
        QStringList foreign;
    };
    // Where the German translations and register marks of the element being
    // read belong; with a skip reason they are counted and left out instead.
    struct Context
    {
        SenseNode *node = nullptr;
        QStringList *labels = nullptr;
        QString skipReason;
        NodeScan *scan = nullptr;
        // The node whose definition is being read, for <ref tip="dif">.
        SenseNode *definitionOf = nullptr;
    };
    // Mixed content as text: full keeps the clarifications (<klr>), bare drops
    // them; tildes are the positions in bare where the root was put in.
    struct MarkedText
    {
        QString full;
        QString bare;
        QList<qsizetype> tildes;
        QStringList problems;
        QString official; // the <ofc> mark of a headword, or of the article's root
        QStringList labels; // register labels of a variant
    };

    bool nextChild();
    void readArticle();
    void readRoots();
    void readElement(const Context &context);
    void readChildren(const Context &context);
    void readSense(const Context &context, SenseNode::Kind kind);
    void readDerivation();
    void keepSubArticle(EsperantoEntry entry);
    // The headwords of the article's own word ("lando" of land/o, "-iz-").
    QStringList articleHeadwords() const;
    // Whether the word is the root alone or with a grammatical ending, not a
    // derivation of it (landa, not kamparo).
    bool isRootWord(const QString &word) const;
    // Makes the word the entry's head, official as its root where it has no
    // mark of its own.
    void markHead(EsperantoEntry &entry, const QString &word) const;
    void readExample();
    void readTranslations(const Context &context);
    QList<Translation> readTranslation();
    void readForeignTranslations(NodeScan *scan);
    void readUsage(QStringList *labels);
    MarkedText readText();
    void appendText(MarkedText &text);
    // Mixed content as parts of the kind given, <klr> and <ind> as parts of
    // their own; tildes, if given, get where the root was put in among the
    // words without clarifications.
    void appendParts(QList<TextPart> &parts, TextPart::Kind kind, QStringList &problems,
                     QList<qsizetype> *tildes = nullptr);
    MarkedText readHeadwordText(QList<MarkedText> &variants);
    QString rootOf(const QXmlStreamAttributes &attributes, QString &problem);
    void appendTilde(MarkedText &text);
    QStringList headwordsOf(const MarkedText &text, bool phrase = false) const;
    void keep(EsperantoEntry entry, const QStringList &problems);
    void report(const NodeScan &scan);
    void countWords();

    DtdEntities &m_entities;
    QXmlStreamReader m_reader;
    // The article's roots by their variant name (the main root under ""); a
    // root with a problem (an unknown entity) maps to that problem instead.
    QHash<QString, QString> m_roots;
    QHash<QString, QString> m_rootProblems;
    // The article's own word as its head gives it ("de", "-iz"), the
    // headword of translations outside a derivation.
    MarkedText m_articleWord;
    // The Esperanto text of definitions, examples and remarks, whose words
    // are counted.
    QString m_prose;
    int m_proseDepth = 0;
    Article m_article;
};

} // namespace lumarko::revo
