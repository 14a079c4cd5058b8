#pragma once

#include "article.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace lumarko::revo {

class DtdEntities;

// Reads one ReVo article (a file of revo/*.xml) into its Esperanto headwords
// with their German translations: those of each derivation, sense and
// subsense, and the phrases that examples mark with <ind>. Definitions,
// pictures, remarks and other languages are passed over; what cannot be
// taken as it is counts in the article's tally.
class ArticleParser
{
public:
    explicit ArticleParser(DtdEntities &entities);

    // Throws std::runtime_error with the reader's message when the text is not
    // well-formed XML or holds no <art>; nothing of such an article is kept.
    Article parse(const QByteArray &xml);

private:
    // Where the German translations and register marks of the element being
    // read belong; with a skip reason they are counted and left out instead.
    struct Context
    {
        SenseNode *node = nullptr;
        QStringList *labels = nullptr;
        QString skipReason;
    };
    // Mixed content as text: full keeps the clarifications (<klr>), bare drops
    // them; tildes are the positions in bare where the root was put in.
    struct MarkedText
    {
        QString full;
        QString bare;
        QStringList clarifications;
        QList<qsizetype> tildes;
        QStringList problems;
        QString official; // the <ofc> mark of a headword
    };

    bool nextChild();
    void readArticle();
    void readRoots();
    void readElement(const Context &context);
    void readChildren(const Context &context);
    void readDerivation();
    void readExample();
    void readTranslations(const Context &context);
    std::optional<Translation> readTranslation();
    void readUsage(QStringList *labels);
    MarkedText readText();
    void appendContent(MarkedText &text, bool clarifying);
    MarkedText readHeadwordText(QList<MarkedText> &variants);
    void appendTilde(MarkedText &text, bool clarifying);
    QStringList headwordsOf(const MarkedText &text, bool phrase = false) const;
    void keep(EsperantoEntry entry, const QStringList &problems);

    DtdEntities &m_entities;
    QXmlStreamReader m_reader;
    // The article's roots by their variant name (the main root under ""); a
    // root with a problem (an unknown entity) maps to that problem instead.
    QHash<QString, QString> m_roots;
    QHash<QString, QString> m_rootProblems;
    Article m_article;
};

} // namespace lumarko::revo
