/*
 * Normalizes spacing in strings, cuts or rewrites bracketed groups, and tests or reduces single
 * words. withoutBracketedParts passes a lambda to withReplacedGroups, which finds the groups and
 * rebuilds the string; tidyText then closes the gaps the cuts leave. No changing state survives a
 * call: results are returned, apart from the clarifications appended to the caller's list.
 */
#include "texttidy.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace lumarko::revo {

namespace {

bool isInvisible(QChar character)
{
    // Soft hyphens, zero-width spaces and joiners and a stray byte-order mark.
    const char16_t code = character.unicode();
    return code == 0x00AD || (code >= 0x200B && code <= 0x200D) || code == 0x2060 || code == 0xFEFF;
}

bool isClosing(QChar character)
{
    return character == u',' || character == u';' || character == u')' || character == u']';
}

} // namespace

QString tidyText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar character : text) {
        if (isInvisible(character))
            continue;
        if (character.isSpace() || character.category() == QChar::Other_Control) {
            // A space is only noted here and written once a visible character follows, so runs
            // collapse and none lands at either end: "( a , b )" becomes "(a, b)".
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace && !isClosing(character) && !result.endsWith(u'(') && !result.endsWith(u'['))
            result += u' ';
        pendingSpace = false;
        result += character;
    }
    while (result.endsWith(u',') || result.endsWith(u';') || result.endsWith(u' '))
        result.chop(1);
    // Spaces matter here too: ", a" loses its comma first and then starts with one.
    while (result.startsWith(u',') || result.startsWith(u';') || result.startsWith(u' '))
        result.remove(0, 1);
    // Composition comes last, since dropping an invisible character can bring a letter and its
    // combining mark together.
    return result.normalized(QString::NormalizationForm_C);
}

QString withReplacedGroups(const QString &text, const GroupReplacement &replacement)
{
    QString result;
    qsizetype copied = 0;
    for (qsizetype start = 0; start < text.size(); ++start) {
        const QChar opening = text.at(start);
        if (opening != u'(' && opening != u'[')
            continue;
        const QChar closing = opening == u'(' ? u')' : u']';
        qsizetype end = start + 1;
        // Depth counts only the kind of bracket that opened the group, so "(a[b)" ends at the ")".
        for (int depth = 1; end < text.size(); ++end) {
            if (text.at(end) == opening)
                ++depth;
            else if (text.at(end) == closing && --depth == 0)
                break;
        }
        if (end >= text.size())
            break;
        // A kept group leaves copied alone, so it goes out with the next stretch of unchanged
        // text.
        if (const std::optional<QString> replaced = replacement(start, end)) {
            result += QStringView(text).mid(copied, start - copied);
            result += *replaced;
            copied = end + 1;
        }
        start = end;
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString withoutBracketedParts(const QString &text, QStringList &clarifications)
{
    // Shared by the workers that parse the articles in parallel: Qt compiles
    // an expression once, under a lock, and matches it on any thread.
    static const QRegularExpression optionalLetters(
        QStringLiteral("^[\\(\\[]-?\\p{L}+-?(, ?-?\\p{L}+-?)*[\\)\\]]$"));
    return tidyText(withReplacedGroups(text, [&](qsizetype start, qsizetype end) -> std::optional<QString> {
        const QString group = text.mid(start, end - start + 1);
        const bool spaceBefore = start == 0 || text.at(start - 1) == u' ';
        // Both tests see the text before tidying, where only a plain space or the text's edge, or
        // a comma after the group, sets it apart.
        const bool spaceAfter = end + 1 == text.size() || text.at(end + 1) == u' ' || text.at(end + 1) == u',';
        if (spaceBefore && spaceAfter)
            clarifications.append(group);
        else if (!optionalLetters.match(group).hasMatch() || (end + 1 < text.size() && text.at(end + 1) == u'-'))
            return std::nullopt;
        return QString();
    }));
}

bool hasLetter(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar character) { return character.isLetter(); });
}

bool bracketsBalanced(const QString &text)
{
    QList<QChar> open;
    for (const QChar character : text) {
        if (character == u'(' || character == u'[' || character == u'{') {
            open.append(character);
        } else if (character == u')' || character == u']' || character == u'}') {
            const QChar expected = character == u')' ? u'(' : character == u']' ? u'[' : u'{';
            // The check for an empty list must come first, as takeLast needs an element.
            if (open.isEmpty() || open.takeLast() != expected)
                return false;
        }
    }
    return open.isEmpty();
}

QString esperantoBaseForm(QString word)
{
    const auto secondLastIn = [&word](QStringView letters) {
        return word.size() > 2 && letters.contains(word.at(word.size() - 2));
    };
    // The n goes before the j because it stands outside it: hundojn, hundoj, hundo.
    if (word.endsWith(u'n') && secondLastIn(u"oaej"))
        word.chop(1);
    if (word.endsWith(u'j') && secondLastIn(u"oa"))
        word.chop(1);
    // At least four letters are required, so "ĵus" stays whole.
    if (word.size() > 3 && word.endsWith(u's') && secondLastIn(u"aiou")) {
        word.chop(2);
        word += u'i';
    }
    return word;
}

} // namespace lumarko::revo
