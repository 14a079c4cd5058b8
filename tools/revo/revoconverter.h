#pragma once

#include "articleparser.h"
#include "dictionarybuilder.h"
#include "dtdentities.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumarko::revo {

// Converts ReVo articles into the program's two word lists, deutsch.txt
// (German headwords) and esperanto.txt (Esperanto headwords). The same
// articles in the same order give the same lines, byte for byte.
class RevoConverter
{
public:
    struct Counts
    {
        int articles = 0;
        int articlesWithGerman = 0;
        int brokenArticles = 0;
    };

    explicit RevoConverter(DtdEntities entities);

    // Adds one article. One that is not well-formed is left out whole, and
    // counted with its name.
    void addArticle(const QString &name, const QByteArray &xml);
    // Adds every *.xml file of the folder as if one by one in the order of
    // their names; they are read and parsed on all cores. Throws
    // std::runtime_error when the folder or a file cannot be read.
    void addFolder(const QString &folder);

    // Adds the project's own translations (DictionaryBuilder::addSupplement)
    // from a file; throws std::runtime_error when it cannot be read.
    void addSupplementFile(const QString &path);

    QStringList esperantoLines() { return m_builder.esperantoLines(); }
    QStringList germanLines() { return m_builder.germanLines(); }
    int esperantoPairs() const { return m_builder.esperantoPairs(); }
    int germanPairs() const { return m_builder.germanPairs(); }
    SkipTally skipped() const;
    // Source text that looks wrong, converted as it stands.
    QList<SuspectText> suspects() { return m_builder.suspects(); }
    QList<std::pair<QString, QString>> folded() { return m_builder.folded(); }
    int supplementTranslations() { return m_builder.supplementTranslations(); }
    QStringList supplementInReVo() { return m_builder.supplementInReVo(); }
    const Counts &counts() const { return m_counts; }
    // The articles left out as not well-formed, each with the reader's message.
    const QStringList &brokenArticles() const { return m_broken; }

    // Writes the lines to a file as UTF-8 without byte-order mark, each ended
    // by LF; the file is replaced only once it is complete. Throws
    // std::runtime_error when it cannot be written.
    static void writeLines(const QString &path, const QStringList &lines);

private:
    // An article as parsed, or why it was not: nothing when it has no German
    // and no definition by reference.
    struct ParsedArticle
    {
        bool hasGerman = false;
        std::optional<Article> article;
        QString error;
    };

    static ParsedArticle parse(ArticleParser &parser, const QByteArray &xml);
    void collect(const QString &name, ParsedArticle parsed);

    DtdEntities m_entities;
    ArticleParser m_parser;
    DictionaryBuilder m_builder;
    Counts m_counts;
    QStringList m_broken;
};

} // namespace lumarko::revo
