/*
 * A single forward pass over a stream reader turns one article's XML into entries, skip counts,
 * suspects and word counts. Each element goes to the routine for its name, which reads up to the
 * matching end tag, so that its caller can go on with the next sibling. A small context travels
 * down with the calls and says where German found there belongs, or why it is only counted. The
 * article's head has to come first, since the tildes after it are replaced by the roots found
 * there. Running text is gathered on the side in one buffer while a depth counter is above zero,
 * and its words are counted at the end. Finished entries pass one last gate that either keeps them
 * or adds their translations to the tally.
 */
#include "articleparser.h"

#include "dtdentities.h"
#include "texttidy.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace lumarko::revo {

namespace {

// Shared by the places that meet German without a node to hold it, so that they all count under
// one and the same reason.
const QString outsideDerivation = QStringLiteral("German translation outside a derivation");

// ReVo's style codes (<uzo tip="stl">) as the labels a German reader knows.
const QHash<QString, QString> &registerLabels()
{
    // Built on the first call and then only read. A code that is not in the table comes back from
    // the lookup as an empty label, which readUsage counts as unknown.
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
    // headwordsOf asks this set only for a part without a slash: with the root "ej" the part "-ej"
    // becomes "-ej-", while with the root "as" the part "-as" stays as it is.
    static const QSet<QString> set{
        QStringLiteral("a"),  QStringLiteral("e"),  QStringLiteral("i"),  QStringLiteral("o"),
        QStringLiteral("u"),  QStringLiteral("j"),  QStringLiteral("n"),  QStringLiteral("as"),
        QStringLiteral("is"), QStringLiteral("os"), QStringLiteral("us"),
    };
    return set;
}

// Only a hyphen at one of the ends counts; one in the middle, as in "E-Mail", does not, and an
// empty text is no affix.
bool isAffix(const QString &text)
{
    return text.startsWith(u'-') || text.endsWith(u'-');
}

// Looks through the whole tree below the node, so one reference in a deep subsense is enough to
// keep an entry that has no German of its own.
bool definedByReference(const SenseNode &node)
{
    return !node.definedBy.isEmpty() || std::any_of(node.children.cbegin(), node.children.cend(), definedByReference);
}

// The rank of an <ofc> mark: 0 for the Fundamento (*), 1 for an official
// addition, 2 for none.
int officialRankOf(const QString &mark)
{
    // The mark must already be trimmed, as both places that read it do. The callers pass only
    // marks that are not empty, so a word without a mark has no rank stored at all rather than a
    // 2.
    return mark.isEmpty() ? 2 : mark == u"*" ? 0 : 1;
}

// One translation without a hyphen anywhere in the tree makes this false. A node without
// translations counts as true, so a sense that only groups subsenses does not spoil the answer.
bool allAffixes(const SenseNode &node)
{
    return std::all_of(node.translations.cbegin(), node.translations.cend(),
                       [](const Translation &translation) { return isAffix(translation.text); })
           && std::all_of(node.children.cbegin(), node.children.cend(), allAffixes);
}

} // namespace

// Only a reference is kept, so the entities must live as long as the parser.
ArticleParser::ArticleParser(DtdEntities &entities)
    : m_entities(entities)
{
}

// All state of the previous article is reset first, so one parser can read many articles in turn,
// also after one that ended in an exception.
Article ArticleParser::parse(const QByteArray &xml)
{
    m_reader.clear();
    m_reader.setEntityResolver(&m_entities);
    m_reader.addData(xml);
    m_roots.clear();
    m_rootProblems.clear();
    m_articleWord = MarkedText();
    m_prose.clear();
    m_proseDepth = 0;
    m_article = Article();
    bool sawArticle = false;
    // Reading goes on past the article to the end of the data, so an error behind the closing tag
    // is noticed too.
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() == QXmlStreamReader::StartElement && m_reader.name() == u"art") {
            sawArticle = true;
            readArticle();
        }
    }
    // atEnd() is also true after an error, so the nested loops simply run out and the error comes
    // to light here. It is tested before the missing article because broken XML may stop the
    // reader before <art>, and then its own message says more.
    if (m_reader.hasError()) {
        throw std::runtime_error(QStringLiteral("line %1: %2")
                                     .arg(m_reader.lineNumber())
                                     .arg(m_reader.errorString())
                                     .toStdString());
    }
    if (!sawArticle)
        throw std::runtime_error("no <art> element");
    // Has to wait until the whole article is read, since m_prose grows with each definition,
    // remark and example.
    countWords();
    // A member is not moved by a plain return. What is left behind does not matter, as the next
    // parse assigns a new Article.
    return std::move(m_article);
}

// Moves to the next child element and returns true, or returns false at the end tag of the parent.
// The caller must read the child to its end before it calls again; otherwise the child's end tag
// would be taken for the parent's and the loop would stop early.
bool ArticleParser::nextChild()
{
    // The Esperanto text of a definition or an example is kept for counting
    // its words; element boundaries separate words, a tilde does not.
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (m_proseDepth > 0)
                m_prose += m_reader.text();
            break;
        case QXmlStreamReader::StartElement:
            // With the root "hund", "la <tld/>o" becomes "la hundo": no space is added here, and
            // readElement consumes the tilde's end tag itself, so none is added there either.
            if (m_proseDepth > 0 && m_reader.name() != u"tld")
                m_prose += u' ';
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            if (m_proseDepth > 0)
                m_prose += u' ';
            return false;
        // Comments and entity references that could not be resolved are passed over. In running
        // text such a gap is not a problem to report, unlike in a headword or a translation.
        default:
            break;
        }
    }
    return false;
}

void ArticleParser::readArticle()
{
    // Translations outside any derivation belong to the article's own word.
    EsperantoEntry entry;
    entry.source = EsperantoEntry::Source::SubArticle;
    NodeScan scan;
    const Context context{&entry.senses, &entry.senses.labels, {}, &scan, nullptr};
    while (nextChild()) {
        // Later tildes are looked up in the roots gathered here; a tilde that came before the head
        // would find none.
        if (m_reader.name() == u"kap") {
            readRoots();
        } else if (m_reader.name() == u"subart") {
            // A sub-article gets an entry and a scan of its own, so its German is neither mixed
            // nor compared with that of the article around it, though both end up under the same
            // headword.
            EsperantoEntry subArticle;
            subArticle.source = EsperantoEntry::Source::SubArticle;
            NodeScan subScan;
            readChildren({&subArticle.senses, &subArticle.senses.labels, {}, &subScan, nullptr});
            report(subScan);
            keepSubArticle(std::move(subArticle));
        } else {
            readElement(context);
        }
    }
    report(scan);
    // The entry may be moved only now, because the context holds pointers into it for as long as
    // children are read.
    keepSubArticle(std::move(entry));
}

// Walks the head with a depth counter instead of recursion: 1 is directly inside <kap>, anything
// deeper is inside another element such as a variant. The text at depth 1 is kept, so
// <rad>land</rad>/o gives "land/o".
void ArticleParser::readRoots()
{
    // The root a plain tilde stands for is the head's own, never that of a
    // variant (<var>), which only <tld var="..."> names.
    for (int depth = 1; depth > 0 && !m_reader.atEnd();) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (depth == 1)
                m_articleWord.bare += m_reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            m_articleWord.problems.append(QStringLiteral("unknown entity &%1;").arg(m_reader.name()));
            break;
        case QXmlStreamReader::StartElement:
            if (m_reader.name() == u"rad") {
                // Taken before readText, since the attributes belong to the current start tag and
                // are gone once the reader moves on.
                const QString variant = m_reader.attributes().value(QLatin1String("var")).toString();
                const MarkedText root = readText();
                if (depth == 1 && variant.isEmpty()) {
                    m_articleWord.tildes.append(m_articleWord.bare.size());
                    m_articleWord.bare += tidyText(root.full);
                    m_articleWord.problems += root.problems;
                }
                // The first root of a name wins. A root inside a variant is stored only if it has
                // a name, as otherwise it could take the place of the main root.
                if ((depth == 1 || !variant.isEmpty()) && !m_roots.contains(variant)) {
                    m_roots.insert(variant, tidyText(root.full));
                    // The text is stored as well, but rootOf asks for a problem first and then
                    // does not use it.
                    if (!root.problems.isEmpty())
                        m_rootProblems.insert(variant, root.problems.first());
                }
            } else if (depth == 1 && m_reader.name() == u"ofc") {
                m_articleWord.official = m_reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (depth == 1 && m_reader.name() == u"fnt") {
                m_reader.skipCurrentElement();
            } else {
                // Walked through rather than skipped, so that the roots inside are found; the text
                // around them is left out because the depth is now above 1. The branches above
                // read up to their own end tag, so only elements that come here are matched by the
                // decrement below.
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
    // This view points into the reader's data, so it is compared before a branch moves the reader
    // on.
    const QStringView name = m_reader.name();
    if (name == u"drv") {
        // The context is not passed on: a derivation starts an entry of its own wherever it
        // stands, even inside an element whose German is left out.
        readDerivation();
    } else if (name == u"snc") {
        readSense(context, SenseNode::Kind::Sense);
    } else if (name == u"subsnc") {
        readSense(context, SenseNode::Kind::Subsense);
    } else if (name == u"subdrv") {
        readSense(context, SenseNode::Kind::Subderivation);
    } else if (name == u"trd" || name == u"trdgrp") {
        readTranslations(context);
    } else if (name == u"uzo") {
        readUsage(context.labels);
    } else if (name == u"ekz") {
        readExample();
    } else if (name == u"dif" || name == u"rim") {
        // Raised around the children only and lowered again below. A counter rather than a flag,
        // because an example inside a definition raises it a second time and must not switch the
        // counting off when it ends.
        ++m_proseDepth;
        const bool definition = name == u"dif";
        // Without a node and with a reason, German found inside is counted but not kept. There is
        // no scan either, so other languages are skipped unread. Only a definition hands its node
        // on for references.
        readChildren({nullptr, nullptr,
                      definition ? QStringLiteral("German translation in a definition")
                                 : QStringLiteral("German translation in a remark"),
                      nullptr, definition ? context.node : nullptr});
        --m_proseDepth;
    } else if (name == u"bld") {
        readChildren({nullptr, nullptr, QStringLiteral("German translation of a picture")});
    } else if (name == u"klr") {
        // The node being defined is not passed on, so a reference inside a clarification defines
        // nothing.
        readChildren({nullptr, nullptr, QStringLiteral("German translation in a clarification")});
    } else if (name == u"ref" || name == u"refgrp") {
        // A definition by reference: the node means what the target means.
        const bool defining = m_reader.attributes().value(QLatin1String("tip")) == u"dif";
        // Inside a definition the context has no node of its own, only the one being defined;
        // directly inside a sense it is the other way round.
        SenseNode *defined = context.definitionOf ? context.definitionOf : context.node;
        if (name == u"ref") {
            if (defining && defined)
                defined->definedBy.append(m_reader.attributes().value(QLatin1String("cel")).toString());
            m_reader.skipCurrentElement();
        } else {
            readChildren({nullptr, nullptr, context.skipReason, nullptr, defining ? defined : nullptr});
        }
    } else if (name == u"tld") {
        // A tilde without a usable root adds nothing, and its problem is dropped, since the prose
        // serves only the word counts.
        if (m_proseDepth > 0) {
            QString problem;
            m_prose += rootOf(m_reader.attributes(), problem);
        }
        m_reader.skipCurrentElement();
    } else if (name == u"kap" || name == u"fnt" || name == u"gra" || name == u"adm" || name == u"url"
               || name == u"mlg" || name == u"frm" || name == u"tezrad" || name == u"lstref") {
        // Skipping bypasses nextChild, so the text in these elements is not counted as prose
        // either.
        m_reader.skipCurrentElement();
    } else {
        // Anything newer: its derivations count, the translations directly in
        // it have no headword of their own.
        readChildren({nullptr, nullptr, context.skipReason.isEmpty() ? outsideDerivation : context.skipReason,
                      nullptr, context.definitionOf});
    }
}

void ArticleParser::readChildren(const Context &context)
{
    // Together with readElement this follows the nesting of the XML. All children get the same
    // context, so the translations of one node meet in one scan.
    while (nextChild())
        readElement(context);
}

void ArticleParser::readSense(const Context &context, SenseNode::Kind kind)
{
    // German in a sense that has no node to hang on, or that lies in a part being left out, is
    // counted under the outer reason if there is one.
    if (!context.node || !context.skipReason.isEmpty()) {
        readChildren({nullptr, nullptr, context.skipReason.isEmpty() ? outsideDerivation : context.skipReason});
        return;
    }
    // Numbers start at 1 and run separately for each kind: after two senses and one subderivation,
    // the next sense is 3 and the next subderivation 2.
    const auto number = std::count_if(context.node->children.cbegin(), context.node->children.cend(),
                                      [kind](const SenseNode &child) { return child.kind == kind; });
    SenseNode child;
    child.kind = kind;
    child.number = static_cast<int>(number) + 1;
    child.mark = m_reader.attributes().value(QLatin1String("mrk")).toString();
    context.node->children.append(std::move(child));
    // The node is appended first and filled in place. The reference stays valid because the
    // parent's list does not grow until this sense is finished; subsenses go into the sense's own
    // list.
    SenseNode &sense = context.node->children.last();
    NodeScan scan;
    readChildren({&sense, &sense.labels, {}, &scan, nullptr});
    report(scan);
}

void ArticleParser::readDerivation()
{
    EsperantoEntry entry;
    entry.senses.mark = m_reader.attributes().value(QLatin1String("mrk")).toString();
    QStringList problems;
    NodeScan scan;
    const Context context{&entry.senses, &entry.senses.labels, {}, &scan, nullptr};
    while (nextChild()) {
        // Once a head has given a headword, a later <kap> goes to readElement, which skips it.
        if (m_reader.name() == u"kap" && entry.headwords.isEmpty()) {
            QList<MarkedText> variants;
            const MarkedText headword = readHeadwordText(variants);
            // The variants are collected while the headword is read, so it has to be put in front
            // afterwards for its words to come first.
            variants.prepend(headword);
            for (const MarkedText &text : std::as_const(variants)) {
                // The problems of all variants are gathered together, so one bad variant holds
                // back the whole entry in keep.
                problems += text.problems;
                const QStringList words = headwordsOf(text);
                entry.headwords += words;
                // Labels and ranks are stored by word, since the variants share one entry but may
                // differ in both. A word without a label or mark gets no record.
                for (const QString &word : words) {
                    if (!text.labels.isEmpty())
                        entry.headwordLabels.insert(word, text.labels);
                    if (!text.official.isEmpty())
                        entry.officialRanks.insert(word, officialRankOf(text.official));
                }
            }
            // One of the root's own words is the head; a variant is not.
            for (const QString &word : headwordsOf(headword)) {
                // Only the first fitting word becomes the head; an entry without one, such as a
                // compound, keeps an empty head.
                if (isRootWord(word) && entry.head.isEmpty())
                    markHead(entry, word);
            }
        } else {
            readElement(context);
        }
    }
    report(scan);
    keep(std::move(entry), problems);
}

void ArticleParser::keepSubArticle(EsperantoEntry entry)
{
    // The article's own word; written as a prefix where all its German are
    // affixes: de- for "ab-, ent-, weg-".
    entry.headwords = articleHeadwords();
    // The hyphen is added only to a single headword that has none yet, so "-ej-" stays unchanged.
    if (entry.headwords.size() == 1 && !isAffix(entry.headwords.first()) && allAffixes(entry.senses))
        entry.headwords.first() += u'-';
    if (!entry.headwords.isEmpty())
        markHead(entry, entry.headwords.first());
    // A problem in the article's head stops its own entries here; in derivations the same problem
    // turns up through their tildes.
    keep(std::move(entry), m_articleWord.problems);
}

bool ArticleParser::isRootWord(const QString &word) const
{
    // The root alone or with a grammatical ending: de, lando, landa, -ej-.
    const QString root = m_roots.value(QString());
    // Without this test an empty root would be the start of any word, and a lone "a" would pass
    // below as root and ending.
    if (root.isEmpty())
        return false;
    // The second test covers the forms that carry hyphens, such as "-ej-" for the root "ej".
    if (word == root || articleHeadwords().contains(word))
        return true;
    static const QString rootEndings = QStringLiteral("oaei");
    // With the root "land", "landa" has 5 = 4 + 1 characters and ends in one of the four letters,
    // so it passes; "landano" is too long.
    return word.size() == root.size() + 1 && word.startsWith(root) && rootEndings.contains(word.back());
}

QStringList ArticleParser::articleHeadwords() const
{
    // Works on a copy, as the stored word is needed again for each sub-article. Without its slash
    // "land/o" becomes "lando" and "-ej/" becomes "-ej", which headwordsOf then writes as "-ej-".
    MarkedText word = m_articleWord;
    word.bare.remove(u'/');
    return headwordsOf(word);
}

void ArticleParser::markHead(EsperantoEntry &entry, const QString &word) const
{
    entry.head = word;
    // A mark at the word itself goes before that of the root. If neither has one, no rank is
    // stored.
    if (!entry.officialRanks.contains(word) && !m_articleWord.official.isEmpty())
        entry.officialRanks.insert(word, officialRankOf(m_articleWord.official));
}

void ArticleParser::readExample()
{
    EsperantoEntry phrase;
    phrase.source = EsperantoEntry::Source::Phrase;
    std::optional<MarkedText> marked;
    int markedCount = 0;
    NodeScan scan;
    const Context context{&phrase.senses, &phrase.senses.labels, {}, &scan, nullptr};
    // No return may stand between this line and the decrement after the loop, or the rest of the
    // article would count as prose.
    ++m_proseDepth;
    while (nextChild()) {
        const QStringView name = m_reader.name();
        if (name == u"ind") {
            ++markedCount;
            const MarkedText text = readText();
            // readText does not go through nextChild, so the phrase has to be added to the prose
            // by hand. The spaces keep it apart from its neighbours, and the bare form leaves
            // clarifications out.
            m_prose += u' ' + text.bare + u' ';
            if (!marked)
                marked = text;
        } else if (name == u"trd" || name == u"trdgrp" || name == u"uzo" || name == u"klr" || name == u"tld") {
            readElement(context);
        } else {
            m_reader.skipCurrentElement();
        }
    }
    --m_proseDepth;
    report(scan);
    // Checked only after the whole example is read, so its words are counted even when it has no
    // German.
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
    // The second argument makes headwordsOf split at commas only where the pieces are short.
    keep(std::move(phrase), marked->problems);
}

// The last gate for all entries: it stores the entry, drops it silently if it has neither German
// nor a defining reference, or tallies its translations under one reason.
void ArticleParser::keep(EsperantoEntry entry, const QStringList &problems)
{
    // An entry without German may still take it from the words its
    // definitions refer to.
    const int count = entry.senses.translationCount();
    if (count == 0 && !definedByReference(entry.senses))
        return;
    // Tested before the missing headword, because a tilde that could not be replaced may be the
    // very cause of it. Only the first problem is named, so a translation is not counted twice.
    if (!problems.isEmpty())
        m_article.skipped.add(problems.first() + QStringLiteral(" in an Esperanto headword"), count);
    else if (entry.headwords.isEmpty())
        m_article.skipped.add(QStringLiteral("German translation of an Esperanto headword without a letter"), count);
    else
        m_article.entries.append(std::move(entry));
}

// Called once for a node, after all its children, because the other languages may stand before or
// after the German. A suspect is only noted; the translation stays in its entry.
void ArticleParser::report(const NodeScan &scan)
{
    // Another language's translation pasted as German stands in a second
    // German element of the node, word for word as in the other language,
    // and unlike a German noun or verb in form: in small letters without a
    // verb's ending, or with letters that German does not use.
    static const QRegularExpression unlikeGerman(
        QStringLiteral("^\\p{Ll}.*[^n]$|[^\\P{L}A-Za-zÄÖÜäöüß]"));
    // Most of the work below is spared for a node with a single German element.
    if (scan.laterGerman.isEmpty())
        return;
    // Another language's translation as a whole or without its clarifications
    // ("(szemhéj) kifordulás").
    QSet<QString> foreign;
    for (const QString &text : scan.foreign) {
        QStringList clarifications;
        foreign.insert(tidyText(text).toCaseFolded());
        foreign.insert(withoutBracketedParts(tidyText(text), clarifications).toCaseFolded());
    }
    for (const NodeScan::German &german : scan.laterGerman) {
        const QString folded = german.text.toCaseFolded();
        // A text that the first German element has as well is not suspected, since a word can be
        // the same in two languages.
        if (foreign.contains(folded) && !scan.firstGerman.contains(folded)
            && unlikeGerman.match(german.text).hasMatch())
            m_article.suspects.append(
                {{}, german.line, QStringLiteral("another language's translation marked German"), german.text});
    }
}

void ArticleParser::readTranslations(const Context &context)
{
    // For a group the language is read from the group alone; the <trd> elements inside are not
    // asked for theirs.
    if (m_reader.attributes().value(QLatin1String("lng")) != u"de") {
        readForeignTranslations(context.scan);
        return;
    }
    QList<Translation> found;
    if (m_reader.name() == u"trd") {
        // This reads past nextChild, so the German of an example does not get into the Esperanto
        // word counts.
        found += readTranslation();
    } else {
        // The commas and semicolons between the translations of a group
        // are ReVo's layout, not part of any translation.
        while (nextChild()) {
            if (m_reader.name() == u"trd")
                found += readTranslation();
            else
                m_reader.skipCurrentElement();
        }
    }
    // Counts elements, not translations: a group of three is still the first element. It counts
    // even if nothing usable was found in it.
    if (context.scan && ++context.scan->germanElements > 1) {
        for (const Translation &translation : std::as_const(found))
            context.scan->laterGerman.append({translation.text, translation.line});
    } else if (context.scan) {
        for (const Translation &translation : std::as_const(found))
            context.scan->firstGerman.insert(translation.text.toCaseFolded());
    }
    // The reason goes before the node. The tally grows by the number of translations, so a group
    // that gives three adds 3.
    if (!context.skipReason.isEmpty())
        m_article.skipped.add(context.skipReason, static_cast<int>(found.size()));
    else if (context.node)
        context.node->translations += found;
    else
        m_article.skipped.add(outsideDerivation, static_cast<int>(found.size()));
}

void ArticleParser::readForeignTranslations(NodeScan *scan)
{
    // Without a scan nobody would compare these texts, so they are not collected.
    if (!scan) {
        m_reader.skipCurrentElement();
        return;
    }
    if (m_reader.name() == u"trd") {
        scan->foreign.append(m_reader.readElementText(QXmlStreamReader::IncludeChildElements));
        return;
    }
    while (nextChild()) {
        if (m_reader.name() == u"trd")
            scan->foreign.append(m_reader.readElementText(QXmlStreamReader::IncludeChildElements));
        else
            m_reader.skipCurrentElement();
    }
}

QList<Translation> ArticleParser::readTranslation()
{
    // Taken at the start tag, since the reader has moved on by the time the translations are
    // known.
    const qint64 line = m_reader.lineNumber();
    QList<TextPart> parts;
    QStringList problems;
    appendParts(parts, TextPart::Kind::Plain, problems);
    // One unknown entity drops the whole element, because the text would have a gap at that point.
    if (!problems.isEmpty()) {
        m_article.skipped.add(problems.first() + QStringLiteral(" in a German translation"));
        return {};
    }
    GermanTranslations result = readGermanTranslation(parts);
    if (result.translations.isEmpty())
        m_article.skipped.add(result.skipReason);
    // The conversion gets only the parts and not the reader, so the line is filled in here, as it
    // is for the translations.
    for (SuspectText &suspect : result.suspects) {
        suspect.line = line;
        m_article.suspects.append(suspect);
    }
    for (Translation &translation : result.translations)
        translation.line = line;
    return result.translations;
}

void ArticleParser::readUsage(QStringList *labels)
{
    const bool style = m_reader.attributes().value(QLatin1String("tip")) == u"stl";
    // Read even when the result is not used, so that the element is consumed and the caller's loop
    // stays in step.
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
    appendText(text);
    return text;
}

void ArticleParser::appendText(MarkedText &text)
{
    QList<TextPart> parts;
    QList<qsizetype> tildes;
    appendParts(parts, TextPart::Kind::Plain, text.problems, &tildes);
    // Positions come relative to the new parts and are moved by what bare already holds, which is
    // why this runs before the parts are added. With "ne " in bare, a tilde at 2 ends up at 5.
    for (const qsizetype tilde : std::as_const(tildes))
        text.tildes.append(text.bare.size() + tilde);
    for (const TextPart &part : std::as_const(parts)) {
        text.full += part.text;
        if (part.kind != TextPart::Kind::Clarification)
            text.bare += part.text;
    }
}

void ArticleParser::appendParts(QList<TextPart> &parts, TextPart::Kind kind, QStringList &problems,
                                QList<qsizetype> *tildes)
{
    // Neighbouring pieces of one kind are joined, as the reader may deliver text in several
    // pieces. Plain text, a <klr> and plain text again give three parts, so the order is kept.
    const auto append = [&parts, kind](QStringView text) {
        if (!parts.isEmpty() && parts.last().kind == kind)
            parts.last().text += text;
        else
            parts.append({kind, text.toString()});
    };
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            append(m_reader.text());
            break;
        case QXmlStreamReader::EntityReference:
            problems.append(QStringLiteral("unknown entity &%1;").arg(m_reader.name()));
            break;
        case QXmlStreamReader::StartElement: {
            const QStringView name = m_reader.name();
            if (name == u"tld") {
                // The position is where the root will begin, counted without clarifications to
                // match bare: after "la " and a clarification of any length it is 3. It has to be
                // found before the root is appended.
                if (tildes && kind != TextPart::Kind::Clarification) {
                    qsizetype bare = 0;
                    for (const TextPart &part : std::as_const(parts))
                        bare += part.kind == TextPart::Kind::Clarification ? 0 : part.text.size();
                    tildes->append(bare);
                }
                QString problem;
                append(rootOf(m_reader.attributes(), problem));
                if (!problem.isEmpty())
                    problems.append(problem);
                // Comes after rootOf, which needs the attributes of the start tag.
                m_reader.skipCurrentElement();
            } else if (name == u"ofc" || name == u"fnt" || name == u"pr" || name == u"baz" || name == u"sncref") {
                m_reader.skipCurrentElement();
            } else if (name == u"klr") {
                appendParts(parts, TextPart::Kind::Clarification, problems, tildes);
            } else if (name == u"ind" && kind != TextPart::Kind::Clarification) {
                // An <ind> inside a clarification does not get here but keeps the kind of the
                // clarification, so none of its text slips into bare.
                appendParts(parts, TextPart::Kind::Index, problems, tildes);
            } else {
                // Any other element is transparent: its text is kept with the kind of the text
                // around it.
                appendParts(parts, kind, problems, tildes);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            // This is the end tag of the element the call was made for, since nested elements are
            // read to their end by the calls above.
            return;
        default:
            break;
        }
    }
}

// Leaves problem untouched on success and returns an empty text otherwise. With lit="H" the root
// "hund" becomes "H" + "und"; a first letter that takes two UTF-16 units is cut off whole.
QString ArticleParser::rootOf(const QXmlStreamAttributes &attributes, QString &problem)
{
    const QString variant = attributes.value(QLatin1String("var")).toString();
    const QString letter = attributes.value(QLatin1String("lit")).toString();
    if (m_rootProblems.contains(variant)) {
        problem = m_rootProblems.value(variant);
        return {};
    }
    QString root = m_roots.value(variant);
    // Besides reporting the problem, this keeps the access to the first character below within
    // range.
    if (root.isEmpty()) {
        problem = QStringLiteral("tilde without a root");
        return {};
    }
    // lit gives the root another first letter, as in proper names (Hundo).
    if (!letter.isEmpty())
        root = letter + root.mid(root.at(0).isHighSurrogate() ? 2 : 1);
    return root;
}

void ArticleParser::appendTilde(MarkedText &text)
{
    QString problem;
    const QString root = rootOf(m_reader.attributes(), problem);
    m_reader.skipCurrentElement();
    // Nothing is added in place of the root; the recorded problem later keeps the entry out.
    if (!problem.isEmpty()) {
        text.problems.append(problem);
        return;
    }
    // Noted before bare grows, so it is the position where the root begins.
    text.tildes.append(text.bare.size());
    text.full += root;
    text.bare += root;
}

// Variants go into the list and not into the text returned, so the caller gets the main headword
// alone. Commas stay in the text, for headwordsOf to split at.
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
                appendTilde(text);
            } else if (m_reader.name() == u"var") {
                // A variant is a headword of its own, with the same
                // translations and register marks of its own.
                const qsizetype first = variants.size();
                // Gathered first and given out after the loop, so a mark applies to the variant's
                // words whether it stands before or after them. Variants collected earlier are not
                // touched.
                QStringList labels;
                while (nextChild()) {
                    if (m_reader.name() == u"kap")
                        variants.append(readHeadwordText(variants));
                    else if (m_reader.name() == u"uzo")
                        readUsage(&labels);
                    else
                        m_reader.skipCurrentElement();
                }
                for (qsizetype i = first; i < variants.size(); ++i)
                    variants[i].labels += labels;
            } else if (m_reader.name() == u"ofc") {
                text.official = m_reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (m_reader.name() == u"fnt") {
                m_reader.skipCurrentElement();
            } else {
                appendText(text);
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

// Splits at commas only if each piece contains the root. In "ekstero, eksteraĵo" the tildes are at
// 0 and 9 and the pieces cover 0 to 6 and 8 to 17, so both have one. In "sendepende, ĉu" the
// second has none, and the whole text becomes one headword.
QStringList ArticleParser::headwordsOf(const MarkedText &text, bool phrase) const
{
    // "ekstero, eksteraĵo": two words of the root side by side are two
    // headwords; "sendepende, ĉu" is one phrase. In a marked phrase only
    // short ones count ("foliingo, folibazo"), never the halves of a proverb
    // ("ne timu hundon bojantan, timu hundon silentan").
    QStringList parts;
    bool everyPartHasRoot = true;
    qsizetype start = 0;
    // Equality lets an empty text, or the nothing after a final comma, pass through once as an
    // empty piece, which is then ignored.
    while (start <= text.bare.size()) {
        qsizetype end = text.bare.indexOf(u',', start);
        if (end < 0)
            end = text.bare.size();
        const QString part = tidyText(text.bare.mid(start, end - start));
        if (!part.isEmpty()) {
            parts.append(part);
            bool hasRoot = false;
            // Compared with the limits in the raw text, since tidying may shift characters within
            // the piece.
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
    // Shared by the workers that parse the articles in parallel: Qt compiles
    // an expression once, under a lock, and matches it on any thread.
    static const QRegularExpression optionalPart(QStringLiteral("^(.*\\p{L})\\((\\p{L}+)\\)(\\p{L}.*)$"));
    const QString root = m_roots.value(QString());
    for (const QString &part : std::as_const(parts)) {
        // A piece without a letter gives no headword; if none is left, keep counts the
        // translations under that reason.
        if (!hasLetter(part))
            continue;
        const QRegularExpressionMatch match = optionalPart.match(part);
        if (match.hasMatch()) {
            // For "elektriz(ad)o" the groups are "elektriz", "ad" and "o", so the short form comes
            // first and the long one second.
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

void ArticleParser::countWords()
{
    qsizetype start = -1;
    // Runs one step past the end, where no letter is seen, so that a word reaching to the last
    // character is closed as well.
    for (qsizetype i = 0; i <= m_prose.size(); ++i) {
        const bool letter = i < m_prose.size() && m_prose.at(i).isLetter();
        if (letter && start < 0) {
            start = i;
        } else if (!letter && start >= 0) {
            // Single letters are not counted. In "A, la" the first run has length 1 and is
            // dropped, while the second goes from 3 to 5 and is counted under the base form of
            // "la".
            if (i - start > 1)
                ++m_article.wordCounts[esperantoBaseForm(m_prose.sliced(start, i - start).toLower())];
            start = -1;
        }
    }
}

} // namespace lumarko::revo
