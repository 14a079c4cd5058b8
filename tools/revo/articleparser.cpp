#include "articleparser.h"

#include "dtdentities.h"
#include "texttidy.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace lumarko::revo {

namespace {

const QString outsideDerivation = QStringLiteral("German translation outside a derivation");

// ReVo's style codes (<uzo tip="stl">) as the labels a German reader knows.
const QHash<QString, QString> &registerLabels()
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("ARK"), QStringLiteral("veraltet")},
        {QStringLiteral("EVI"), QStringLiteral("zu vermeiden")},
        {QStringLiteral("FAK"), QStringLiteral("fachsprachlich")},
        {QStringLiteral("FIG"), QStringLiteral("übertragen")},
        {QStringLiteral("FRAZ"), QStringLiteral("Redewendung")},
        {QStringLiteral("KOMUNE"), QStringLiteral("gemeinsprachlich")},
        {QStringLiteral("NEO"), QStringLiteral("Neologismus")},
        {QStringLiteral("POE"), QStringLiteral("poetisch")},
        {QStringLiteral("RAR"), QStringLiteral("selten")},
        {QStringLiteral("VULG"), QStringLiteral("vulgär")},
    };
    return labels;
}

// Grammatical endings: an article of one of them is not an affix, so its
// headword keeps the form "-o".
const QSet<QString> &endings()
{
    static const QSet<QString> set{
        QStringLiteral("a"),  QStringLiteral("e"),  QStringLiteral("i"),  QStringLiteral("o"),
        QStringLiteral("u"),  QStringLiteral("j"),  QStringLiteral("n"),  QStringLiteral("as"),
        QStringLiteral("is"), QStringLiteral("os"), QStringLiteral("us"),
    };
    return set;
}

bool hasLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar character) { return character.isLetter(); });
}

} // namespace

ArticleParser::ArticleParser(DtdEntities &entities)
    : m_entities(entities)
{
}

Article ArticleParser::parse(const QByteArray &xml)
{
    m_reader.clear();
    m_reader.setEntityResolver(&m_entities);
    m_reader.addData(xml);
    m_roots.clear();
    m_rootProblems.clear();
    m_article = Article();
    bool sawArticle = false;
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() == QXmlStreamReader::StartElement && m_reader.name() == u"art") {
            sawArticle = true;
            readArticle();
        }
    }
    if (m_reader.hasError()) {
        throw std::runtime_error(QStringLiteral("line %1: %2")
                                     .arg(m_reader.lineNumber())
                                     .arg(m_reader.errorString())
                                     .toStdString());
    }
    if (!sawArticle)
        throw std::runtime_error("no <art> element");
    return std::move(m_article);
}

bool ArticleParser::nextChild()
{
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

void ArticleParser::readArticle()
{
    const Context context{nullptr, nullptr, outsideDerivation};
    while (nextChild()) {
        if (m_reader.name() == u"kap")
            readRoots();
        else
            readElement(context);
    }
}

void ArticleParser::readRoots()
{
    for (int depth = 1; depth > 0 && !m_reader.atEnd();) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (m_reader.name() == u"rad") {
                const QString variant = m_reader.attributes().value(QLatin1String("var")).toString();
                const MarkedText root = readText();
                m_roots.insert(variant, tidyText(root.full));
                if (!root.problems.isEmpty())
                    m_rootProblems.insert(variant, root.problems.first());
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

void ArticleParser::readElement(const Context &context)
{
    const QStringView name = m_reader.name();
    if (name == u"drv") {
        readDerivation();
    } else if (name == u"snc" || name == u"subsnc" || name == u"subdrv") {
        if (context.node && context.skipReason.isEmpty()) {
            context.node->children.append(SenseNode());
            SenseNode &sense = context.node->children.last();
            readChildren({&sense, &sense.labels, {}});
        } else {
            readChildren({nullptr, nullptr, context.skipReason.isEmpty() ? outsideDerivation : context.skipReason});
        }
    } else if (name == u"trd" || name == u"trdgrp") {
        readTranslations(context);
    } else if (name == u"uzo") {
        readUsage(context.labels);
    } else if (name == u"ekz") {
        readExample();
    } else if (name == u"dif") {
        readChildren({nullptr, nullptr, QStringLiteral("German translation in a definition")});
    } else if (name == u"rim") {
        readChildren({nullptr, nullptr, QStringLiteral("German translation in a remark")});
    } else if (name == u"bld") {
        readChildren({nullptr, nullptr, QStringLiteral("German translation of a picture")});
    } else if (name == u"klr") {
        readChildren({nullptr, nullptr, QStringLiteral("German translation in a clarification")});
    } else if (name == u"kap" || name == u"fnt" || name == u"ref" || name == u"refgrp" || name == u"gra"
               || name == u"adm" || name == u"url" || name == u"mlg" || name == u"frm" || name == u"tezrad"
               || name == u"lstref") {
        m_reader.skipCurrentElement();
    } else {
        // A sub-article and anything newer: its derivations count, the
        // translations directly in it have no headword of their own.
        readChildren({nullptr, nullptr, context.skipReason.isEmpty() ? outsideDerivation : context.skipReason});
    }
}

void ArticleParser::readChildren(const Context &context)
{
    while (nextChild())
        readElement(context);
}

void ArticleParser::readDerivation()
{
    EsperantoEntry entry;
    QStringList problems;
    const Context context{&entry.senses, &entry.senses.labels, {}};
    while (nextChild()) {
        if (m_reader.name() == u"kap" && entry.headwords.isEmpty()) {
            QList<MarkedText> variants;
            const MarkedText headword = readHeadwordText(variants);
            entry.officialRank = headword.official.isEmpty() ? 2 : headword.official == u"*" ? 0 : 1;
            variants.prepend(headword);
            for (const MarkedText &text : std::as_const(variants)) {
                problems += text.problems;
                entry.headwords += headwordsOf(text);
            }
        } else {
            readElement(context);
        }
    }
    keep(std::move(entry), problems);
}

void ArticleParser::readExample()
{
    EsperantoEntry phrase;
    std::optional<MarkedText> marked;
    int markedCount = 0;
    const Context context{&phrase.senses, &phrase.senses.labels, {}};
    while (nextChild()) {
        const QStringView name = m_reader.name();
        if (name == u"ind") {
            ++markedCount;
            const MarkedText text = readText();
            if (!marked)
                marked = text;
        } else if (name == u"trd" || name == u"trdgrp" || name == u"uzo" || name == u"klr") {
            readElement(context);
        } else {
            m_reader.skipCurrentElement();
        }
    }
    const int count = phrase.senses.translationCount();
    if (count == 0)
        return;
    if (markedCount == 0) {
        m_article.skipped.add(QStringLiteral("German translation of an example without a marked phrase"), count);
        return;
    }
    if (markedCount > 1) {
        m_article.skipped.add(QStringLiteral("German translation of an example with several marked phrases"), count);
        return;
    }
    // The phrase as the example marks it, a headword of its own.
    phrase.headwords = headwordsOf(*marked, true);
    keep(std::move(phrase), marked->problems);
}

void ArticleParser::keep(EsperantoEntry entry, const QStringList &problems)
{
    const int count = entry.senses.translationCount();
    if (count == 0)
        return;
    if (!problems.isEmpty())
        m_article.skipped.add(problems.first() + QStringLiteral(" in an Esperanto headword"), count);
    else if (entry.headwords.isEmpty())
        m_article.skipped.add(QStringLiteral("German translation of an Esperanto headword without a letter"), count);
    else
        m_article.entries.append(std::move(entry));
}

void ArticleParser::readTranslations(const Context &context)
{
    if (m_reader.attributes().value(QLatin1String("lng")) != u"de") {
        m_reader.skipCurrentElement();
        return;
    }
    QList<Translation> found;
    if (m_reader.name() == u"trd") {
        if (auto translation = readTranslation())
            found.append(*translation);
    } else {
        // The commas and semicolons between the translations of a group
        // are ReVo's layout, not part of any translation.
        while (nextChild()) {
            if (m_reader.name() != u"trd") {
                m_reader.skipCurrentElement();
            } else if (auto translation = readTranslation()) {
                found.append(*translation);
            }
        }
    }
    if (!context.skipReason.isEmpty())
        m_article.skipped.add(context.skipReason, static_cast<int>(found.size()));
    else if (context.node)
        context.node->translations += found;
    else
        m_article.skipped.add(outsideDerivation, static_cast<int>(found.size()));
}

std::optional<Translation> ArticleParser::readTranslation()
{
    const MarkedText text = readText();
    if (!text.problems.isEmpty()) {
        m_article.skipped.add(text.problems.first() + QStringLiteral(" in a German translation"));
        return std::nullopt;
    }
    // Brackets that ReVo did not mark as <klr> are clarifications all the same.
    QStringList clarifications = text.clarifications;
    QString headword = withoutBracketedParts(tidyText(text.bare), clarifications);
    // A noun is looked up without its article: "das Schöne" under Schöne.
    thread_local const QRegularExpression articleAndNoun(QStringLiteral("^(der|die|das) (\\p{Lu}\\S*)$"));
    if (const QRegularExpressionMatch match = articleAndNoun.match(headword); match.hasMatch()) {
        clarifications.prepend(match.captured(1));
        headword = match.captured(2);
    }
    // Each clarification in brackets of its own, as the German list shows it
    // before the Esperanto word: "sich" becomes "(sich)", "[ark]" stays.
    QStringList bracketed;
    for (const QString &clarification : std::as_const(clarifications)) {
        const QString tidy = tidyText(clarification);
        if (tidy.isEmpty())
            continue;
        const bool hasBrackets = tidy.contains(u'(') || tidy.contains(u')') || tidy.contains(u'[')
                                 || tidy.contains(u']');
        bracketed.append(hasBrackets ? tidy : u'(' + tidy + u')');
    }
    Translation translation{tidyText(text.full), headword, bracketed.join(u' ')};
    if (!hasLetter(translation.headword)) {
        m_article.skipped.add(QStringLiteral("German translation made of clarifications only"));
        return std::nullopt;
    }
    if (!bracketsBalanced(translation.headword) || !bracketsBalanced(translation.text)) {
        m_article.skipped.add(QStringLiteral("German translation with unbalanced brackets"));
        return std::nullopt;
    }
    return translation;
}

void ArticleParser::readUsage(QStringList *labels)
{
    const bool style = m_reader.attributes().value(QLatin1String("tip")) == u"stl";
    const QString code = m_reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    if (!style || !labels)
        return;
    const QString label = registerLabels().value(code);
    if (label.isEmpty())
        m_article.skipped.add(QStringLiteral("unknown register mark %1").arg(code));
    else if (!labels->contains(label))
        labels->append(label);
}

ArticleParser::MarkedText ArticleParser::readText()
{
    MarkedText text;
    appendContent(text, false);
    return text;
}

void ArticleParser::appendContent(MarkedText &text, bool clarifying)
{
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            text.full += m_reader.text();
            if (!clarifying)
                text.bare += m_reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            text.problems.append(QStringLiteral("unknown entity &%1;").arg(m_reader.name()));
            break;
        case QXmlStreamReader::StartElement: {
            const QStringView name = m_reader.name();
            if (name == u"tld") {
                appendTilde(text, clarifying);
            } else if (name == u"ofc" || name == u"fnt" || name == u"pr" || name == u"baz" || name == u"sncref") {
                // Marks of officiality, sources, transcriptions: not text.
                m_reader.skipCurrentElement();
            } else if (name == u"klr" && !clarifying) {
                const qsizetype start = text.full.size();
                appendContent(text, true);
                text.clarifications.append(text.full.mid(start));
            } else {
                appendContent(text, clarifying);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
}

void ArticleParser::appendTilde(MarkedText &text, bool clarifying)
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    const QString variant = attributes.value(QLatin1String("var")).toString();
    const QString letter = attributes.value(QLatin1String("lit")).toString();
    m_reader.skipCurrentElement();
    QString root = m_roots.value(variant);
    if (m_rootProblems.contains(variant)) {
        text.problems.append(m_rootProblems.value(variant));
        return;
    }
    if (root.isEmpty()) {
        text.problems.append(QStringLiteral("tilde without a root"));
        return;
    }
    // lit gives the root another first letter, as in proper names (Hundo).
    if (!letter.isEmpty())
        root = letter + root.mid(root.at(0).isHighSurrogate() ? 2 : 1);
    if (!clarifying)
        text.tildes.append(text.bare.size());
    text.full += root;
    if (!clarifying)
        text.bare += root;
}

ArticleParser::MarkedText ArticleParser::readHeadwordText(QList<MarkedText> &variants)
{
    MarkedText text;
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            text.full += m_reader.text();
            text.bare += m_reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            text.problems.append(QStringLiteral("unknown entity &%1;").arg(m_reader.name()));
            break;
        case QXmlStreamReader::StartElement:
            if (m_reader.name() == u"tld") {
                appendTilde(text, false);
            } else if (m_reader.name() == u"var") {
                // A variant is a headword of its own, with the same translations.
                while (nextChild()) {
                    if (m_reader.name() == u"kap")
                        variants.append(readHeadwordText(variants));
                    else
                        m_reader.skipCurrentElement();
                }
            } else if (m_reader.name() == u"ofc") {
                text.official = m_reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (m_reader.name() == u"fnt") {
                m_reader.skipCurrentElement();
            } else {
                appendContent(text, false);
            }
            break;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            return text;
        default:
            break;
        }
    }
    return text;
}

QStringList ArticleParser::headwordsOf(const MarkedText &text, bool phrase) const
{
    // "ekstero, eksteraĵo": two words of the root side by side are two
    // headwords; "sendepende, ĉu" is one phrase. In a marked phrase only
    // short ones count ("foliingo, folibazo"), never the halves of a proverb
    // ("ne timu hundon bojantan, timu hundon silentan").
    QStringList parts;
    bool everyPartHasRoot = true;
    qsizetype start = 0;
    while (start <= text.bare.size()) {
        qsizetype end = text.bare.indexOf(u',', start);
        if (end < 0)
            end = text.bare.size();
        const QString part = tidyText(text.bare.mid(start, end - start));
        if (!part.isEmpty()) {
            parts.append(part);
            bool hasRoot = false;
            for (const qsizetype tilde : text.tildes)
                hasRoot = hasRoot || (tilde >= start && tilde < end);
            everyPartHasRoot = everyPartHasRoot && hasRoot && (!phrase || part.count(u' ') < 2);
        }
        start = end + 1;
    }
    if (parts.size() != 1 && !everyPartHasRoot)
        parts = QStringList{tidyText(text.bare)};

    QStringList headwords;
    // "elektriz(ad)o" stands for elektrizo and elektrizado.
    // One per thread: the articles are parsed in parallel.
    thread_local const QRegularExpression optionalPart(QStringLiteral("^(.*\\p{L})\\((\\p{L}+)\\)(\\p{L}.*)$"));
    const QString root = m_roots.value(QString());
    for (const QString &part : std::as_const(parts)) {
        if (!hasLetter(part))
            continue;
        const QRegularExpressionMatch match = optionalPart.match(part);
        if (match.hasMatch()) {
            headwords << match.captured(1) + match.captured(3)
                      << match.captured(1) + match.captured(2) + match.captured(3);
        } else if (part == u'-' + root + u'/' || (part == u'-' + root && !endings().contains(root))) {
            // A suffix in the form dictionaries give it: -ej-.
            headwords << u'-' + root + u'-';
        } else {
            headwords << part;
        }
    }
    return headwords;
}

} // namespace lumarko::revo
