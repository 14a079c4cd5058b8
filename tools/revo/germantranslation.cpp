#include "germantranslation.h"

#include "esperantonotes.h"
#include "texttidy.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lumarko::revo {

namespace {

using Kind = TextPart::Kind;

bool isWordText(const TextPart &part)
{
    return part.kind != Kind::Clarification;
}

bool startsLower(QStringView text)
{
    return !text.isEmpty() && text.front().isLower();
}

QString joined(const QStringList &clarifications)
{
    return clarifications.join(u' ');
}

// Whether the source's brackets close in order: a text where they do not is
// reported, and its clarifications mended.
bool anyUnbalanced(const QList<TextPart> &parts)
{
    QString full;
    for (const TextPart &part : parts)
        full += part.text;
    return !bracketsBalanced(full);
}

// A clarification that is the list mark of a subsense written by hand: "a) ".
bool isListMark(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("^\\s*[a-z0-9][.)]\\s*$"));
    return mark.match(text).hasMatch();
}

// The completions a clarification right after a word stands for: "(haare)"
// after Bart, "pflanze" after Wassernuss, "(körper, fläche)" after Dreh-.
// Empty when it is an ordinary clarification.
QStringList completions(const QString &previous, const QString &clarification)
{
    if (previous.isEmpty() || clarification.isEmpty() || clarification.front().isSpace())
        return {};
    const QChar last = previous.back();
    if (!last.isLetter() && last != u'-')
        return {};
    QString inner = clarification;
    if (inner.startsWith(u'(') && inner.endsWith(u')'))
        inner = inner.mid(1, inner.size() - 2);
    if (inner.contains(u'(') || inner.contains(u')') || inner.contains(u'[') || inner.contains(u']'))
        return {};
    QStringList alternatives = inner.split(QStringLiteral(", "));
    if (std::any_of(alternatives.cbegin(), alternatives.cend(), [](const QString &part) { return part.contains(u' '); }))
        alternatives = {inner};
    for (const QString &alternative : std::as_const(alternatives)) {
        const QStringView word = QStringView(alternative).mid(alternative.startsWith(u'-') ? 1 : 0);
        const bool completes = startsLower(word) || (last == u'-' && !word.isEmpty() && word.front().isLetter());
        if (!completes)
            return {};
    }
    return alternatives;
}

// Lim- and punkt give Limpunkt, vor and -ziehen vorziehen, ZPE- and Ring
// ZPE-Ring: the hyphen only stays between a part and a capital.
QString joinCompletion(QString previous, QString completion)
{
    if (previous.endsWith(u'-') && startsLower(completion))
        previous.chop(1);
    else if (completion.startsWith(u'-') && previous.back().isLetter())
        completion.remove(0, 1);
    return previous + completion;
}

// The texts with each completion joined to its word, one list of parts for
// each combination of alternatives.
QList<QList<TextPart>> withCompletions(const QList<TextPart> &parts)
{
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts.at(i).kind != Kind::Clarification || !isWordText(parts.at(i - 1)))
            continue;
        const QStringList alternatives = completions(parts.at(i - 1).text, parts.at(i).text);
        if (alternatives.isEmpty())
            continue;
        QList<QList<TextPart>> result;
        for (const QString &alternative : alternatives) {
            QList<TextPart> completed = parts;
            completed[i - 1].text = joinCompletion(completed.at(i - 1).text, alternative);
            completed.removeAt(i);
            result += withCompletions(completed);
        }
        return result;
    }
    return {parts};
}

// Replaces the Esperanto notes in brackets by their German meaning and
// collects the labels they stand for.
QString withGermanNotes(const QString &text, QStringList &labels)
{
    return withReplacedGroups(text, [&](qsizetype opening, qsizetype closing) -> std::optional<QString> {
        const auto meaning = esperantoNote(text.mid(opening + 1, closing - opening - 1));
        if (!meaning)
            return std::nullopt;
        for (const QString &label : meaning->labels) {
            if (!labels.contains(label))
                labels.append(label);
        }
        return meaning->german.isEmpty() ? QString() : text.at(opening) + meaning->german + text.at(closing);
    });
}

// A clarification in brackets as the German list shows it before the
// Esperanto word: "sich" becomes "(sich)", "[ark]" stays, and one whose
// brackets do not close in order gets a pair of its own.
QString bracketed(const QString &clarification)
{
    const QString tidy = tidyText(clarification);
    static const QRegularExpression brackets(QStringLiteral("[\\(\\)\\[\\]]"));
    if (!tidy.contains(brackets))
        return u'(' + tidy + u')';
    if (bracketsBalanced(tidy))
        return tidy;
    return u'(' + tidyText(QString(tidy).remove(brackets)) + u')';
}

// The brackets of a headword that close nothing or are never closed.
QString withoutUnmatchedBrackets(const QString &text)
{
    QList<qsizetype> open;
    QList<qsizetype> unmatched;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character == u'(' || character == u'[') {
            open.append(i);
        } else if (character == u')' || character == u']') {
            const QChar expected = character == u')' ? u'(' : u'[';
            if (!open.isEmpty() && text.at(open.last()) == expected)
                open.removeLast();
            else
                unmatched.append(i);
        }
    }
    unmatched += open;
    std::sort(unmatched.begin(), unmatched.end(), std::greater<>());
    QString result = text;
    for (const qsizetype position : std::as_const(unmatched))
        result.remove(position, 1);
    return tidyText(result);
}

// Letters of the scripts that German text uses: Latin, Greek letters as in
// α-Helix, digits, punctuation and combining marks.
bool inGermanScripts(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(), [](uint character) {
        const QChar::Script script = QChar::script(character);
        return script == QChar::Script_Latin || script == QChar::Script_Greek || script == QChar::Script_Common
               || script == QChar::Script_Inherited;
    });
}

// A capital part before a word in small letters makes a noun of it:
// "(Gelenk-)kapsel" is listed under Kapsel.
QList<bool> nounsAfterCapitalParts(const QList<TextPart> &parts)
{
    QList<bool> capitalize(parts.size(), false);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString &clarification = parts.at(i).text;
        if (parts.at(i).kind == Kind::Clarification && isWordText(parts.at(i + 1)) && !clarification.isEmpty()
            && !clarification.back().isSpace() && startsLower(parts.at(i + 1).text)) {
            const QStringView inner = QStringView(clarification).mid(clarification.startsWith(u'(') ? 1 : 0);
            capitalize[i + 1] = !inner.isEmpty() && inner.front().isUpper();
        }
    }
    return capitalize;
}

QStringList inBrackets(const QStringList &clarifications)
{
    QStringList shown;
    for (const QString &clarification : clarifications) {
        if (hasLetter(clarification))
            shown.append(bracketed(clarification));
    }
    return shown;
}

// The texts of a translation as its parts give them.
struct Assembled
{
    QString full;  // everything, as the Esperanto list shows it
    QString bare;  // without the clarifications: the German headword
    QStringList clarifications;
    // What an <ind> word is filed from: the words with those clarifications
    // that are words of it too ("<klr>zum </klr>Vertreter"), and the others.
    QString expression;
    QStringList asides;
    QStringList indexWords;
};

Assembled assemble(const QList<TextPart> &parts)
{
    Assembled result;
    const QList<bool> capitalize = nounsAfterCapitalParts(parts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const TextPart &part = parts.at(i);
        result.full += part.text;
        if (part.kind == Kind::Clarification) {
            result.clarifications.append(part.text);
            const QString trimmed = part.text.trimmed();
            if (trimmed.startsWith(u'(') || trimmed.startsWith(u'['))
                result.asides.append(part.text);
            else
                result.expression += part.text;
            continue;
        }
        // The marked part of a noun is a noun: Theater<ind>pause</ind> is
        // filed under Pause.
        const qsizetype wordStart = result.bare.lastIndexOf(u' ') + 1;
        const bool endOfNoun = part.kind == Kind::Index && wordStart < result.bare.size()
                               && result.bare.back().isLetter() && result.bare.at(wordStart).isUpper();
        QString word = part.text;
        if ((capitalize.at(i) || endOfNoun) && !word.isEmpty())
            word[0] = word.at(0).toUpper();
        result.bare += endOfNoun ? part.text : word;
        result.expression += endOfNoun ? part.text : word;
        if (part.kind == Kind::Index) {
            QStringList ignored;
            const QString indexWord = withoutUnmatchedBrackets(withoutBracketedParts(tidyText(word), ignored));
            if (hasLetter(indexWord) && !result.indexWords.contains(indexWord))
                result.indexWords.append(indexWord);
        }
    }
    return result;
}

// Where a translation with <ind> is filed: under each marked word, with the
// expression it stands in before the Esperanto word.
QList<GermanIndex> indexEntries(const Assembled &text)
{
    QStringList asides = text.asides;
    const QString expression = withoutUnmatchedBrackets(withoutBracketedParts(tidyText(text.expression), asides));
    const QStringList shown = inBrackets(asides);
    // An article or "sich" before the word leaves it the whole translation.
    static const QSet<QString> grammatical{QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das"),
                                           QStringLiteral("sich")};
    QList<GermanIndex> entries;
    for (const QString &word : text.indexWords) {
        // One word before the marked one reads as its clarification ("(sich)
        // freuen", "(absolute) Mehrheit"); anything longer is shown whole.
        QStringList before;
        const QString leading = expression.left(expression.size() - word.size() - 1);
        const bool oneWordBefore = expression.endsWith(u' ' + word) && !leading.contains(u' ');
        if (oneWordBefore)
            before.append(u'(' + leading + u')');
        else if (expression != word)
            before.append(u'(' + expression + u')');
        const bool alone = expression == word || (oneWordBefore && grammatical.contains(leading));
        entries.append({word, joined(before + shown), alone ? QString() : expression});
    }
    return entries;
}

// One translation from parts whose completions are joined.
std::optional<Translation> translationOf(QList<TextPart> parts, QString &skipReason)
{
    QStringList labels;
    for (TextPart &part : parts)
        part.text = withGermanNotes(part.text, labels);
    Assembled text = assemble(parts);

    // Brackets that ReVo did not mark as <klr> are clarifications all the same.
    QString headword = withoutUnmatchedBrackets(withoutBracketedParts(tidyText(text.bare), text.clarifications));
    // A noun is looked up without its article ("das Schöne" under Schöne), a
    // reflexive verb without its pronoun.
    static const QRegularExpression leadingWord(
        QStringLiteral("^(?:(der|die|das) (\\p{Lu}\\S*)|(sich) (\\p{Ll}\\S*))$"));
    if (const QRegularExpressionMatch match = leadingWord.match(headword);
        match.hasMatch() && text.indexWords.isEmpty()) {
        const int group = match.hasCaptured(1) ? 1 : 3;
        text.clarifications.prepend(match.captured(group));
        headword = match.captured(group + 1);
    }
    if (!hasLetter(headword)) {
        skipReason = QStringLiteral("German translation made of clarifications only");
        return std::nullopt;
    }

    Translation translation{tidyText(text.full), indexEntries(text), labels, 0};
    // A compound stays a headword of its own: Dopplereffekt beside Doppler.
    if (translation.index.isEmpty() || (!headword.contains(u' ') && !text.indexWords.contains(headword)))
        translation.index.append({headword, joined(inBrackets(text.clarifications)), QString()});
    return translation;
}

} // namespace

GermanTranslations readGermanTranslation(QList<TextPart> parts)
{
    GermanTranslations result;
    if (anyUnbalanced(parts)) {
        QString full;
        for (const TextPart &part : std::as_const(parts))
            full += part.text;
        result.suspects.append({{}, 0, QStringLiteral("unbalanced brackets"), tidyText(full)});
    }
    for (TextPart &part : parts) {
        // A hyphen written as a clarification belongs to the affix: "-er".
        if (part.kind == Kind::Clarification && part.text.trimmed() == u'-')
            part = {Kind::Plain, QStringLiteral("-")};
    }
    parts.removeIf([](const TextPart &part) { return part.kind == Kind::Clarification && isListMark(part.text); });

    for (const QList<TextPart> &completed : withCompletions(parts)) {
        if (auto translation = translationOf(completed, result.skipReason))
            result.translations.append(*translation);
    }
    for (const Translation &translation : std::as_const(result.translations)) {
        if (!inGermanScripts(translation.text))
            result.suspects.append({{}, 0, QStringLiteral("character outside the scripts of German text"),
                                    translation.text});
    }
    return result;
}

} // namespace lumarko::revo
