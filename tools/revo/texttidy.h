#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumarko::revo {

// Text as a line of the word lists may hold it: one space wherever the source
// had any run of white space (tabs, line breaks, no-break spaces), none inside
// brackets or before a comma or semicolon, none at either end, no comma or
// semicolon at either end, and in Unicode normalization form C. A semicolon never
// follows a space, so " ;" stays the separator of the line alone.
QString tidyText(const QString &text);

// What a group in ( ) or [ ] becomes, given the index of its opening and its
// closing bracket in the text: its replacement, or nothing to keep it.
using GroupReplacement = std::function<std::optional<QString>(qsizetype opening, qsizetype closing)>;

// The text with each group in brackets that closes replaced as the function
// says; groups inside a group are not visited, and an unclosed one ends the
// search.
QString withReplacedGroups(const QString &text, const GroupReplacement &replacement);

// The text without its bracketed parts: a group in ( ) or [ ] that stands as
// a word of its own ("(organisches) Gewebe", "Humerus [anatomio]") is
// appended to clarifications; letters in brackets inside a word mark an
// optional part or endings ("Niet(e)", "(Tag-)Traum", "vierte(r, -s)") and
// are dropped. Other brackets,
// as in "(n,p)-Matrix" or "Quecksilber(II)-chlorid", stay.
QString withoutBracketedParts(const QString &text, QStringList &clarifications);

// Whether the text holds a letter of any script.
bool hasLetter(QStringView text);

// Whether every (, [ and { is closed in order.
bool bracketsBalanced(const QString &text);

// An Esperanto word in small letters without its inflection, so that the
// forms of one word count as one: hundojn gives hundo, manĝis manĝi.
QString esperantoBaseForm(QString word);

} // namespace lumarko::revo
